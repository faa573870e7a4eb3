/*
 * Supplies the probe modules, service and bridge that the module tests start, together with fakes
 * for the network and for timeouts. A probe's start ends up in its StartScript, which counts it,
 * keeps the result setter and may answer at once, so a test decides when and how a start finishes.
 * The fixture connects the fakes through ModuleEnvironment and runs everything on virtual clocks.
 * Because the probes are singletons, it resets them before the engine starts and again after the
 * engine is gone.
 */
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/CapturingLogSink.h"
#include "engine/routine/Waits.h"
#include "kernel/logging/LogManager.h"
#include "kernel/module/Module.h"
#include "kernel/module/ModuleConfig.h"
#include "kernel/module/ModuleDebugger.h"
#include "kernel/module/ModuleEnvironment.h"
#include "kernel/module/SDKBridge.h"
#include "kernel/module/Service.h"
#include "kernel/toolkit/SingletonReset.h"
#include "kernel/toolkit/SubscriberList.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/kernel/logging/LoggedLines.h"

namespace kernel::test {

inline constexpr const char* TEST_APP_ID = "com.example.gunner";

// Configuration assets, each found under its own name in tests/kernel/module/data.
class TestConfig : public ModuleConfig {
public:
    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    bool InternetRequired() const override { return _internetRequired; }
    // The base class's fields go first, then the two flags, which stay false unless the asset or a
    // setter changes them.
    void Serialize(engine::Fields& fields) override {
        ModuleConfig::Serialize(fields);
        fields.Field("Enabled", _enabled);
        fields.Field("InternetRequired", _internetRequired);
    }

private:
    bool _enabled = false;
    bool _internetRequired = false;
};
// The subclasses add nothing, but each distinct type selects its own asset and creates a separate
// ProbeModule singleton with its own state and script.
class ReadyConfig : public TestConfig {};
class DisabledConfig : public TestConfig {};
class OnlineConfig : public TestConfig {};
class AutoConfig : public TestConfig {};
class MissingConfig : public TestConfig {};  // no asset

// What the probes' own starts do: keep the setter for the test, and report at once when asked.
struct StartScript {
    // Empty means the start stays open until the test calls Pending itself.
    std::optional<InitializationResult> Immediate;
    int Starts = 0;
    // The setter of the latest start; a later start overwrites it.
    internal::Readiness::SetResult Pending;

    // Counts and stores before it reports, because setResult can run callbacks at once and they
    // must already see the new count and setter.
    void Run(internal::Readiness::SetResult setResult) {
        ++Starts;
        Pending = setResult;
        if (Immediate) setResult(*Immediate);
    }
};

// Declared ahead because the module names its debugger in its base class while the debugger names
// the module in its own.
template <typename TConfig>
class ProbeDebugger;

template <typename TConfig>
class ProbeModule : public Module<ProbeModule<TConfig>, TConfig, ProbeDebugger<TConfig>> {
public:
    using Module<ProbeModule<TConfig>, TConfig, ProbeDebugger<TConfig>>::Initialize;
    // The tag is the same for every TConfig, so tests that use several probe modules read their
    // lines mixed under one tag.
    const ILog& Logger() const override { return LogManager::GetLogger("ProbeModule"); }
    void RequestDebugger() { this->InitializeDebugger(); }
    void SetFailureReasonForTest(FailureReason reason) { this->SetFailureReason(reason); }
    StartScript Script;

protected:
    // Declaring this overload hides the inherited Initialize() without arguments, which is why the
    // class brings it back with a using-declaration.
    void Initialize(internal::Readiness::SetResult setResult) override { Script.Run(std::move(setResult)); }
};

template <typename TConfig>
class ProbeDebugger : public ModuleDebugger<ProbeDebugger<TConfig>, ProbeModule<TConfig>, TConfig> {
public:
    using Base = ModuleDebugger<ProbeDebugger<TConfig>, ProbeModule<TConfig>, TConfig>;
    // Lets a test tell a rebuilt set of options from a reused one.
    int OptionalBuilds = 0;
    int Value = 1;
    using Base::RefreshOptionalContainer;

protected:
    void InitializeOptionalParameters() override {
        ++OptionalBuilds;
        this->template AddOptionalView<int>(
            "Value", [this] { return Value; }, [this](int v) { Value = v; }, 1);
        this->AddOptionalButton(
            "Reset", [this] { Value = 1; }, 2);
    }
};

class ProbeService
    : public Service<ProbeService, ProbeModule<ReadyConfig>, ReadyConfig, ProbeDebugger<ReadyConfig>> {
public:
    using Service::Initialize;
    using Service::StartTimeout;
    using Service::StopTimeout;
    const ILog& Logger() const override { return LogManager::GetLogger("ProbeService"); }
    // Left empty, so tests start the service directly instead of through its module.
    void RegisterToModule() override {}
    StartScript Script;

protected:
    void Initialize(SetResult setResult) override { Script.Run(std::move(setResult)); }
};

class ProbeBridge : public SDKBridge<ProbeBridge> {
public:
    using SDKBridge::Initialize;
    const ILog& Logger() const override { return LogManager::GetLogger("ProbeBridge"); }
    StartScript Script;

protected:
    void Initialize(SetResult setResult) override { Script.Run(std::move(setResult)); }
};

// A reachability poll the test flips by hand.
class FakeNetwork : public IReachabilitySource {
public:
    bool Reachable = true;

    bool IsReachable() override { return Reachable; }
    Subscription SubscribeReachabilityChanged(Listener listener) override {
        return _listeners.Add(std::move(listener));
    }
    void UnsubscribeReachabilityChanged(Subscription subscription) override {
        _listeners.Remove(subscription);
    }

    // Raises like the poll does: only on a change.
    void Set(bool reachable) {
        // Assigning Reachable directly skips this check and the listeners, which a test can use to
        // prepare a change without announcing it.
        if (reachable == Reachable) return;
        // Updated before the listeners run, so one that asks IsReachable gets the new value.
        Reachable = reachable;
        if (auto list = _listeners.Take())
            for (const auto& entry : *list) (*entry.Invoke)(reachable);
    }
    std::size_t ListenerCount() const {
        // Take can yield null, which counts as no listeners.
        auto list = _listeners.Take();
        return list ? list->size() : 0;
    }

private:
    SubscriberList<Listener> _listeners;
};

// Named timeouts on the engine's real-time clock, 10 s each, as the timeout manager keeps them.
class FakeTimeouts : public ITimeoutSource {
public:
    static constexpr double SECONDS = 10;

    // The routines refer to this object, so any still running must be stopped before it goes; with
    // no current engine there is nothing to stop.
    ~FakeTimeouts() override {
        if (engine::Engine::HasCurrent()) engine::Engine::Current().Routines().StopAll(this);
    }

    // The first listener of a context starts its 10 s clock and later ones share it: one that
    // joins at 4 s is called 6 s later. After expiry a listener is called at once, inside this
    // call, and gets an empty subscription since nothing is left to cancel.
    Subscription StartListeningForTimeout(const std::string& context, Listener listener) override {
        auto& entry = _contexts[context];
        if (entry.TimedOut) {
            listener();
            return {};
        }
        if (!entry.Started) {
            entry.Started = true;
            engine::Engine::Current().Routines().Start(Expire(context), this);
        }
        Subscription subscription = Subscription::Next();
        entry.Listeners[subscription.Id] = std::move(listener);
        return subscription;
    }
    // Removes just the listener. The context's clock keeps running, so listening again does not
    // restart the 10 s. Unknown contexts and subscriptions are ignored.
    void StopListeningForTimeout(const std::string& context, Subscription subscription) override {
        auto found = _contexts.find(context);
        if (found != _contexts.end()) found->second.Listeners.erase(subscription.Id);
    }

private:
    struct Context {
        bool Started = false;
        bool TimedOut = false;
        std::map<std::uint64_t, Listener> Listeners;
    };

    // Takes the name by value, because the coroutine outlives the call that started it and a
    // reference could dangle across the wait.
    engine::Routine Expire(std::string context) {
        co_await engine::SecondsRealtime(SECONDS);
        auto& entry = _contexts[context];
        // Set before the listeners run, so one that registers again for this context is answered
        // at once instead of being stored and never called.
        entry.TimedOut = true;
        // The map is emptied first, so a listener that stops listening during the loop cannot
        // invalidate the iteration.
        auto listeners = std::exchange(entry.Listeners, {});
        for (auto& [id, listener] : listeners) listener();
    }

    std::map<std::string, Context> _contexts;
};

// An engine on virtual clocks over the module test assets, the platform log captured, and the
// singletons forgotten before and after each test.
class ModuleTest : public engine::test::EngineFixture {
protected:
    // The engine start is deferred so that leftover singletons can be cleared first. The fakes are
    // members and already exist when the body hands out their addresses.
    ModuleTest()
        : EngineFixture({.Resources = "tests/kernel/module/data/resources",
                         .Tag = "kernel-module",
                         .WaitStep = 0.1,
                         .WallClockFollows = true,
                         .Tweak = [](engine::EngineSettings& settings) { settings.AppId = TEST_APP_ID; },
                         .Deferred = true}) {
        ResetSingletons();
        StartEngine();
        ModuleEnvironment::SetReachabilitySource(&Network);
        ModuleEnvironment::SetTimeoutSource(&Timeouts);
    }
    // The engine goes first, while the fakes its routines use are still alive; members are
    // destroyed after this body. The singletons are then dropped so that no state reaches the next
    // test.
    ~ModuleTest() override {
        Engine.reset();
        ResetSingletons();
    }

    // Platform-log lines of one type under one tag, without the application id suffix.
    std::vector<std::string> Lines(engine::LogType type, const std::string& tag) {
        return kernel::test::LoggedLines(Capture.Sink(), type, tag);
    }

    engine::ScopedLogCapture Capture;
    FakeNetwork Network;
    // Its routines end with the engine, which the destructor takes down first.
    FakeTimeouts Timeouts;
};

}  // namespace kernel::test
