#include "ads/applovin/ApplovinMediationService.h"

#include "ads/applovin/ApplovinAppOpenAd.h"
#include "ads/applovin/ApplovinMrecAd.h"
#include "ads/applovin/BusinessBannerAd.h"
#include "ads/applovin/BusinessInterstitialAd.h"
#include "ads/applovin/BusinessRewardedVideoAd.h"
#include "ads/applovin/UnitBannerAd.h"
#include "ads/applovin/internal/AdRecords.h"
#include "engine/core/Engine.h"
#include "kernel/logging/LogManager.h"
#include "kernel/module/QVUtility.h"
#include "sdk/adjust/Adjust.h"
#include "sdk/amazon/Amazon.h"
#include "sdk/max/MaxSdk.h"

namespace ads {
namespace {

using UserResponse = IConsentSource::UserResponse;

const char* ResponseName(UserResponse response) {
    switch (response) {
        case UserResponse::Yes:
            return "Yes";
        case UserResponse::No:
            return "No";
        default:
            return "Unknown";
    }
}

}  // namespace

ApplovinMediationService::ApplovinMediationService()
    : _logger(kernel::LogManager::GetLogger("Glimmon-Applovin")),
      _appOpen(std::make_unique<ApplovinAppOpenAd>()),
      _mrec(std::make_unique<ApplovinMrecAd>()) {}

// The layers go before the units they share.
ApplovinMediationService::~ApplovinMediationService() {
    _banner.reset();
    _interstitial.reset();
    _rewardedVideo.reset();
}

void ApplovinMediationService::Inject() {
    Instance().RegisterToModule();
}

void ApplovinMediationService::SetConsentSource(std::shared_ptr<IConsentSource> source) {
    Instance()._consent = std::move(source);
}

std::string ApplovinMediationService::SDKVersion() const {
    return sdk::MaxSdk::Current().Version();
}

std::shared_ptr<ApplovinMediationServiceConfig> ApplovinMediationService::Config() {
    if (!_serviceConfig) _serviceConfig = kernel::QVUtility::LoadConfig<ApplovinMediationServiceConfig>();
    if (!_serviceConfig) _serviceConfig = std::make_shared<ApplovinMediationServiceConfig>();
    return _serviceConfig;
}

void ApplovinMediationService::OpenDebugMenu() {
    sdk::MaxSdk::Current().ShowMediationDebugger();
}

IAdPartialScreen* ApplovinMediationService::Banner() {
    return _banner.get();
}

IAdFullScreen* ApplovinMediationService::Interstitial() {
    return _interstitial.get();
}

IAdFullScreen* ApplovinMediationService::RewardedVideo() {
    return _rewardedVideo.get();
}

IAdFullScreen* ApplovinMediationService::AppOpen() {
    return _appOpen.get();
}

IAdPartialScreen* ApplovinMediationService::Mrec() {
    return _mrec.get();
}

UnitBannerAd& ApplovinMediationService::BannerUnit(const std::string& adUnitId) {
    auto& unit = _bannerUnits[adUnitId];
    if (!unit) unit = std::make_unique<UnitBannerAd>(adUnitId);
    return *unit;
}

void ApplovinMediationService::Initialize(SetResult setResult) {
    _initEvent = std::move(setResult);
    const auto config = Config();
    if (config->_maxSdkKey.empty()) {
        Logger().Error("Application ID is invalid!");
        SetFailureReason(kernel::FailureReason::InvalidConfig);
        _initEvent(kernel::InitializationResult::FailedToInitialize);
        return;
    }
    auto& max = sdk::MaxSdk::Current();
    max.OnSdkInitializedEvent().Add(
        [this](const sdk::MaxSdkConfiguration& configuration) { OnSdkInitialized(configuration); });
    max.SetVerboseLogging(config->VerboseLogging);
    max.SetSdkKey(config->_maxSdkKey);
    // The id comes on the attribution SDK's thread; it reaches the ad SDK through the main
    // thread, where the ad SDK is known to be alive.
    kernel::MainThreadDispatcher::Instance();
    sdk::Adjust::Current().GetAdid([this](const std::string& adid) {
        applovin::OnMainThread([this, adid] {
            Logger().Debug("MaxSdk user id set to: " + adid);
            if (engine::Engine::HasCurrent()) sdk::MaxSdk::Current().SetUserId(adid);
        });
    });
    if (!_consent) return StartSdk();
    if (!_consent->Ready())
        Logger().Warn(
            "DataUsageConsentManager is required for ApplovinMediationService. Will continue after "
            "DataUsageConsentManager initialization");
    _consent->WhenReady([this](kernel::InitializationResult) { StartSdk(); });
}

void ApplovinMediationService::StartSdk() {
    if (Config()->AmazonAdapterEnabled) StartAmazon();
    sdk::MaxSdk::Current().InitializeSdk();
}

void ApplovinMediationService::StartAmazon() {
    const auto config = Config();
    Logger().Debug("Initializing Amazon Adapter...");
    auto& amazon = sdk::Amazon::Current();
    amazon.Initialize(config->AmazonAppId());
    const auto glimmonConfig = Glimmon::Config();
    amazon.EnableTesting(Glimmon::IsTesterDevice() && glimmonConfig &&
                         glimmonConfig->OpenMediationDebuggerOnTestDevices);
    amazon.EnableLogging(config->AmazonVerboseLogs);
    amazon.UseGeoLocation(config->AmazonCanUseGeoLocation);
    amazon.SetMRAIDPolicy(config->AmazonMraidPolicy);
    amazon.SetMRAIDSupportedVersions(config->AmazonMraidSupportedVersions);
}

void ApplovinMediationService::OnSdkInitialized(const sdk::MaxSdkConfiguration& configuration) {
    // The SDK starts once per process; a repeated event would make the ad objects twice.
    if (_sdkInitializedHandled) return;
    _sdkInitializedHandled = true;
    const auto config = Config();
    auto& max = sdk::MaxSdk::Current();
    Logger().DebugFormat("Initialized: {0}", {configuration.IsSuccessfullyInitialized});
    Logger().DebugFormat("Consent Status: {0}",
                         {std::string(sdk::MaxSdkConfiguration::Name(configuration.ConsentState))});
    Logger().Debug("Country Code: " + configuration.CountryCode);
    max.SetMuted(config->MuteAudio);
    const bool tester = Glimmon::IsTesterDevice();
    max.SetCreativeDebuggerEnabled(tester);
    const auto glimmonConfig = Glimmon::Config();
    if (tester && glimmonConfig && glimmonConfig->OpenMediationDebuggerOnTestDevices) OpenDebugMenu();
    SetConsent();
    _banner = std::make_unique<BusinessBannerAd>();
    _interstitial = std::make_unique<BusinessInterstitialAd>();
    _rewardedVideo = std::make_unique<BusinessRewardedVideoAd>();
    _banner->Initialize();
    _interstitial->Initialize();
    _rewardedVideo->Initialize();
    _appOpen->Initialize();
    _mrec->Initialize();
    _initEvent(configuration.IsSuccessfullyInitialized ? kernel::InitializationResult::Initialized
                                                       : kernel::InitializationResult::FailedToInitialize);
    // For the rest of the run, so that every later consent update reaches the SDK.
    if (configuration.IsSuccessfullyInitialized && _consent)
        _consent->WhenConsentUpdated(_lifeline.Guard([this] { SetConsent(); }));
}

void ApplovinMediationService::SetConsent() {
    const UserResponse applovin =
        _consent ? _consent->GetConsent(APPLOVIN_TEMPLATE_ID) : UserResponse::Unknown;
    if (applovin != UserResponse::Unknown)
        sdk::MaxSdk::Current().SetHasUserConsent(applovin == UserResponse::Yes);
    Logger().DebugFormat("Applovin consent: {0}", {std::string(ResponseName(applovin))});
    if (_consent && _consent->GetConsent(FACEBOOK_AUDIENCE_NETWORK_TEMPLATE_ID) != UserResponse::Unknown) {
        const bool yes = _consent->GetConsent(FACEBOOK_AUDIENCE_NETWORK_TEMPLATE_ID) == UserResponse::Yes;
        Logger().DebugFormat("Facebook consent: {0}", {std::string(yes ? "True" : "False")});
    }
}

}  // namespace ads
