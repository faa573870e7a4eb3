#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "kernel/logging/ILog.h"
#include "kernel/module/ModuleConfig.h"
#include "kernel/module/ModuleEnvironment.h"
#include "kernel/module/QVUtility.h"
#include "kernel/module/internal/Readiness.h"
#include "kernel/toolkit/IAsyncInitialize.h"
#include "kernel/toolkit/IInitializeHandler.h"
#include "kernel/toolkit/Singleton.h"
#include "kernel/toolkit/SingletonReset.h"

namespace kernel {

// Base of a publisher module: a process-wide object with a configuration asset and a debug page.
//
//     class Glimmon : public kernel::Module<Glimmon, GlimmonConfig, GlimmonDebugger> {
//     public:
//         using Module::Initialize;  // the start below would hide it
//         const kernel::ILog& Logger() const override;
//     protected:
//         void Initialize(SetResult setResult) override;
//     };
//
// The derived start reports exactly one final result through setResult, at once or later; a
// result after the start has ended is ignored with a warning. Main thread, except Instance.
template <typename TModule, typename TModuleConfig, typename TModuleDebugger>
class Module : public Singleton<TModule>, public IAsyncInitialize, public IInitializeHandler {
public:
    using SetResult = internal::Readiness::SetResult;

    // The asset "Config/<TModuleConfig>", loaded on the first read that finds none and kept once
    // found; a missing one is looked up again at the next read.
    static std::shared_ptr<TModuleConfig> Config() {
        std::lock_guard lock(_configMutex);
        if (!_config) {
            _config = QVUtility::LoadConfig<TModuleConfig>();
            if (_config) internal::RegisterSingletonReset(&ForgetConfig);
        }
        return _config;
    }

    // The load-time hook of a module, registered at the phase the module chooses: schedules its
    // debug page and, when its configuration asks for it, starts it.
    static void Inject() {
        auto& module = TModule::Instance();
        module.InitializeDebugger();
        auto config = Config();
        if (config && config->AutoInitialize) {
            module.Logger().Info("Auto Initializing");
            module.Initialize();
        }
    }

    Subject<InitializationResult>& State() override { return _readiness.State(); }
    bool Ready() const { return _readiness.Ready(); }
    bool LateInitialized() const { return _readiness.LateInitialized(); }
    kernel::FailureReason FailureReason() const override { return _readiness.Reason(); }
    double InitializationDuration() const override { return _readiness.Duration(); }

    // Only from NotInitialized; fails without calling the derived start when the configuration
    // is missing or disabled, or when it needs a network and none is reachable (the module then
    // starts again, late, when one is).
    void Initialize() override {
        if (!_readiness.Begin()) return;
        auto config = Config();
        if (!config) return Fail(kernel::FailureReason::InvalidConfig);
        if (!config->Enabled()) return Fail(kernel::FailureReason::Disabled);
        if (config->InternetRequired() && !ModuleEnvironment::IsReachable()) {
            Logger().Warn("App is offline, will initialize again after being online.");
            Fail(kernel::FailureReason::NoInternet);
            _readiness.RestartWhenOnline([this] { Initialize(); });
            return;
        }
        Logger().Info(_readiness.LateInitialized() ? "LateInitializing..." : "Initializing...");
        Initialize(_readiness.ResultSetter());
    }

    void WhenReady(std::function<void(InitializationResult)> callback) override {
        _readiness.WhenReady(std::move(callback));
    }
    // Survives an offline failure: called when the late start succeeds.
    void WhenInitialized(std::function<void()> callback) { _readiness.WhenInitialized(std::move(callback)); }
    void WhenFailedToInitialize(std::function<void()> callback) {
        _readiness.WhenFailedToInitialize(std::move(callback));
    }

    virtual const ILog& Logger() const = 0;

protected:
    Module() : _readiness(internal::Readiness::Style::Module, [this]() -> const ILog& { return Logger(); }) {}
    ~Module() override = default;

    virtual void Initialize(SetResult setResult) = 0;

    // Schedules the module's debug page.
    void InitializeDebugger() { TModuleDebugger::Instance().Initialize(); }

    void SetFailureReason(kernel::FailureReason reason) { _readiness.SetReason(reason); }

    bool CheckReadyStatusAndReport(const std::string& methodName) const {
        if (Ready()) return true;
        Logger().Error("Attempted to " + methodName + " before service initialization");
        return false;
    }

private:
    void Fail(kernel::FailureReason reason) {
        _readiness.SetReason(reason);
        _readiness.SetState(InitializationResult::FailedToInitialize);
    }

    static void ForgetConfig() {
        std::lock_guard lock(_configMutex);
        _config.reset();
    }

    internal::Readiness _readiness;

    static inline std::mutex _configMutex;
    static inline std::shared_ptr<TModuleConfig> _config;
};

}  // namespace kernel
