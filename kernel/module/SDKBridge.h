#pragma once

#include <functional>
#include <string>
#include <utility>

#include "kernel/logging/ILog.h"
#include "kernel/module/ModuleEnvironment.h"
#include "kernel/module/internal/Readiness.h"
#include "kernel/toolkit/IAsyncInitialize.h"
#include "kernel/toolkit/IInitializeHandler.h"
#include "kernel/toolkit/Singleton.h"

namespace kernel {

// Base of a bridge that starts an outside SDK. It has no configuration and always needs a
// network: offline it fails with NoInternet and starts again, late, when one is reachable. The
// derived class writes `using SDKBridge::Initialize;` beside its own start.
template <typename TSDKBridge>
class SDKBridge : public Singleton<TSDKBridge>, public IAsyncInitialize, public IInitializeHandler {
public:
    using SetResult = internal::Readiness::SetResult;

    Subject<InitializationResult>& State() override { return _readiness.State(); }
    bool Ready() const { return _readiness.Ready(); }
    bool LateInitialized() const { return _readiness.LateInitialized(); }
    kernel::FailureReason FailureReason() const override { return _readiness.Reason(); }
    double InitializationDuration() const override { return _readiness.Duration(); }

    void Initialize() override {
        if (!_readiness.Begin()) return;
        if (!ModuleEnvironment::IsReachable()) {
            Logger().Error("App is offline, will initialize again after being online.");
            _readiness.SetReason(kernel::FailureReason::NoInternet);
            _readiness.SetState(InitializationResult::FailedToInitialize);
            _readiness.RestartWhenOnline([this] { Initialize(); });
            return;
        }
        Logger().Info(_readiness.LateInitialized() ? "LateInitializing..." : "Initializing...");
        Initialize(_readiness.ResultSetter());
    }

    void WhenReady(std::function<void(InitializationResult)> callback) override {
        _readiness.WhenReady(std::move(callback));
    }
    void WhenInitialized(std::function<void()> callback) { _readiness.WhenInitialized(std::move(callback)); }
    void WhenFailedToInitialize(std::function<void()> callback) {
        _readiness.WhenFailedToInitialize(std::move(callback));
    }

    virtual const ILog& Logger() const = 0;

protected:
    SDKBridge()
        : _readiness(internal::Readiness::Style::Module, [this]() -> const ILog& { return Logger(); }) {}
    ~SDKBridge() override = default;

    virtual void Initialize(SetResult setResult) = 0;

    void SetFailureReason(kernel::FailureReason reason) { _readiness.SetReason(reason); }

private:
    internal::Readiness _readiness;
};

}  // namespace kernel
