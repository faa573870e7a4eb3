#include "ads/glimmon/QVAdmostBridge.h"

#include "engine/core/Engine.h"
#include "engine/routine/TaskCompletionSource.h"
#include "kernel/logging/LogManager.h"
#include "kernel/module/QVUtility.h"
#include "kernel/toolkit/RealtimeDelay.h"
#include "kernel/toolkit/RoutineExtensions.h"
#include "sdk/adjust/Adjust.h"
#include "sdk/admost/Admost.h"

namespace ads {
namespace {

using UserResponse = IConsentSource::UserResponse;
using Area = IConsentSource::Area;

const char* Name(UserResponse response) {
    switch (response) {
        case UserResponse::Yes:
            return "Yes";
        case UserResponse::No:
            return "No";
        case UserResponse::Unknown:
            break;
    }
    return "Unknown";
}

const char* Flag(bool on) {
    return on ? "1" : "0";
}

// The attribution id is personal data: the log keeps its last four characters at most.
std::string Masked(const std::string& id) {
    return "****" + (id.size() > 4 ? id.substr(id.size() - 4) : std::string());
}

}  // namespace

QVAdmostBridge::QVAdmostBridge() : _logger(kernel::LogManager::GetLogger("Admost Bridge")) {}

void QVAdmostBridge::Inject() {
    Instance().Initialize();
}

void QVAdmostBridge::SetConsentSource(std::shared_ptr<IConsentSource> source) {
    Instance()._consent = std::move(source);
}

void QVAdmostBridge::Initialize(SetResult setResult) {
    _initEvent = std::move(setResult);
    if (!_consent) return InitializeInternal();
    if (!_consent->Ready())
        Logger().Warn(
            "DataUsageConsentManager is required for QVAdmostBridge. Will continue after "
            "DataUsageConsentManager "
            "initialization");
    _consent->WhenReady([this](kernel::InitializationResult) { InitializeInternal(); });
}

void QVAdmostBridge::InitializeInternal() {
    _admostConfig = kernel::QVUtility::LoadConfig<AdmostConfig>();
    if (!_admostConfig) {
        SetFailureReason(kernel::FailureReason::InvalidConfig);
        return _initEvent(kernel::InitializationResult::FailedToInitialize);
    }
    if (_admostConfig->AndroidAppId.empty()) {
        Logger().Error("Application ID is invalid!");
        SetFailureReason(kernel::FailureReason::InvalidConfig);
        return _initEvent(kernel::InitializationResult::FailedToInitialize);
    }

    sdk::AdmostStartConfig config;
    config.AndroidAppId = _admostConfig->AndroidAppId;
    config.UserChild = Flag(IsChildApp);
    config.HuaweiApp = Flag(_admostConfig->IsHuaweiApp);
    config.ApiHttps = Flag(_admostConfig->IsApiHttps);
    const UserResponse consent = _consent ? _consent->GetConsent(ADMOST_TEMPLATE_ID) : UserResponse::Unknown;
    if (consent != UserResponse::Unknown) config.UserConsent = Flag(consent == UserResponse::Yes);
    Logger().Info(std::string("Admost consent: ") + Name(consent));
    config.SubjectToGdpr = Flag(_consent && _consent->CurrentArea() == Area::EuropeEconomicArea);
    config.SubjectToCcpa = Flag(_consent && _consent->CurrentArea() == Area::California);

    const std::uint64_t start = ++_starts;
    _awaited = start;
    double limit = engine::Engine::Current().GetSettings().GetDouble("ads.admostStartTimeoutSeconds",
                                                                     DEFAULT_START_TIMEOUT_SECONDS);
    // A limit at or below 0 would fail every start before the SDK could answer.
    if (!(limit > 0)) {
        Logger().Warn("ads.admostStartTimeoutSeconds " + std::to_string(limit) + " is not above 0; using " +
                      std::to_string(static_cast<int>(DEFAULT_START_TIMEOUT_SECONDS)) + " seconds");
        limit = DEFAULT_START_TIMEOUT_SECONDS;
    }
    kernel::RoutineExtensions::Start(TimeLimit(start, limit));
    // The SDK answers on its worker; the task brings the answer to the main thread.
    engine::TaskCompletionSource<SdkAnswer> answer;
    kernel::RoutineExtensions::Start(AwaitAnswer(start, answer.GetTask()));
    sdk::Admost::Current().Start(std::move(config), [answer](bool success, const std::string& error) {
        answer.SetResult({success, error});
    });
}

engine::Routine QVAdmostBridge::AwaitAnswer(std::uint64_t start, engine::Task<SdkAnswer> answer) {
    const SdkAnswer result = co_await answer;
    // Past the time limit the start has already failed.
    if (_awaited != start) co_return;
    _awaited = 0;
    OnInitialized(result.Success, result.ErrorMessage);
}

engine::Routine QVAdmostBridge::TimeLimit(std::uint64_t start, double seconds) {
    const bool elapsed = co_await kernel::RealtimeDelay::Wait(seconds);
    if (!elapsed || _awaited != start) co_return;
    _awaited = 0;
    Logger().Error("OnInitialized: no answer from the Admost SDK within " +
                   std::to_string(static_cast<int>(seconds)) + " seconds");
    SetFailureReason(kernel::FailureReason::Timeout);
    _initEvent(kernel::InitializationResult::FailedToInitialize);
}

void QVAdmostBridge::OnInitialized(bool isInitialized, const std::string& errormessage) {
    if (!isInitialized) {
        Logger().Error("OnInitialized: " + errormessage);
        SetFailureReason(kernel::FailureReason::ThirdParty);
        return _initEvent(kernel::InitializationResult::FailedToInitialize);
    }
    Logger().Info("OnInitialized");
    // The readiness callbacks run inside this call, before the attribution id is asked for.
    _initEvent(kernel::InitializationResult::Initialized);
    RequestAdjustId();
}

void QVAdmostBridge::RequestAdjustId() {
    engine::TaskCompletionSource<std::string> adid;
    kernel::RoutineExtensions::Start(AwaitAdjustId(adid.GetTask()));
    sdk::Adjust::Current().GetAdid([adid](const std::string& id) { adid.SetResult(id); });
}

engine::Routine QVAdmostBridge::AwaitAdjustId(engine::Task<std::string> adid) {
    const std::string id = co_await adid;
    sdk::Admost::Current().SetUserAdjustId(id);
    Logger().Debug("Admost SDK adjust user id: " + Masked(id));
}

}  // namespace ads
