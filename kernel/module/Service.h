#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "kernel/logging/ILog.h"
#include "kernel/module/ModuleEnvironment.h"
#include "kernel/module/internal/Readiness.h"
#include "kernel/toolkit/IAsyncInitialize.h"
#include "kernel/toolkit/IInitializeHandler.h"
#include "kernel/toolkit/Singleton.h"

namespace kernel {

// Base of a service that a module drives (the module's type and its configuration and page
// types name it). It makes no configuration or network check and never starts late. The derived
// class writes `using Service::Initialize;` beside its own start.
template <typename TService, typename TModule, typename TModuleConfig, typename TModuleDebugger>
class Service : public Singleton<TService>, public IAsyncInitialize, public IInitializeHandler {
public:
    using SetResult = internal::Readiness::SetResult;

    static constexpr const char* INITIALIZATION_CONTEXT = "InitializationContext";

    static TModule& Module() { return TModule::Instance(); }
    static std::shared_ptr<TModuleConfig> ModuleConfig() { return TModule::Config(); }

    Subject<InitializationResult>& State() override { return _readiness.State(); }
    bool Ready() const { return _readiness.Ready(); }
    kernel::FailureReason FailureReason() const override { return _readiness.Reason(); }
    double InitializationDuration() const override { return _readiness.Duration(); }

    void Initialize() override {
        if (!_readiness.Begin()) return;
        Logger().Info("Initializing...");
        Initialize(_readiness.ResultSetter());
    }

    void WhenReady(std::function<void(InitializationResult)> callback) override {
        _readiness.WhenReady(std::move(callback));
    }
    // A non-empty methodName is named in a warning when the callback has to wait, and in an info
    // line once it ran.
    void WhenInitialized(std::function<void()> callback, const std::string& methodName = {}) {
        _readiness.WhenInitialized(std::move(callback), methodName);
    }
    void WhenFailedToInitialize(std::function<void()> callback) {
        _readiness.WhenFailedToInitialize(std::move(callback));
    }

    virtual const ILog& Logger() const = 0;
    // Hands Instance to the driving module; called from the service's load-time hook.
    virtual void RegisterToModule() = 0;

protected:
    Service()
        : _readiness(internal::Readiness::Style::Service, [this]() -> const ILog& { return Logger(); }) {}
    ~Service() override = default;

    virtual void Initialize(SetResult setResult) = 0;

    void SetFailureReason(kernel::FailureReason reason) { _readiness.SetReason(reason); }
    bool AbortInitializationOnTimeout() const { return _abortInitializationOnTimeout; }

    // Listens for the named timeout; when it fires while this start runs, the reason becomes
    // Timeout and, with abort, the start fails. Listening twice to one context counts once.
    void StartTimeout(const std::string& context, bool abortInitializationOnTimeout) {
        _abortInitializationOnTimeout = abortInitializationOnTimeout;
        auto* source = ModuleEnvironment::TimeoutSource();
        if (!source || _timeouts.contains(context)) return;
        _timeouts[context] =
            source->StartListeningForTimeout(context, [this, context] { OnTimeout(context); });
    }

    void StopTimeout(const std::string& context) {
        auto found = _timeouts.find(context);
        if (found == _timeouts.end()) return;
        const Subscription subscription = found->second;
        _timeouts.erase(found);
        if (auto* source = ModuleEnvironment::TimeoutSource())
            source->StopListeningForTimeout(context, subscription);
    }

private:
    void OnTimeout(const std::string& context) {
        StopTimeout(context);
        // A start that has already ended keeps its result and its reason.
        if (!_readiness.Running()) return;
        _readiness.SetReason(kernel::FailureReason::Timeout);
        if (_abortInitializationOnTimeout) _readiness.SetState(InitializationResult::FailedToInitialize);
    }

    internal::Readiness _readiness;
    bool _abortInitializationOnTimeout = true;
    std::map<std::string, Subscription> _timeouts;
};

}  // namespace kernel
