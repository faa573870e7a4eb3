#pragma once

#include <map>
#include <memory>
#include <string>

#include "ads/applovin/ApplovinMediationServiceConfig.h"
#include "ads/glimmon/IConsentSource.h"
#include "ads/glimmon/MediationService.h"
#include "ads/glimmon/internal/Lifeline.h"
#include "sdk/amazon/ApsAdNetworkInfo.h"
#include "sdk/max/MaxSdkConfiguration.h"

namespace ads {

class ApplovinAppOpenAd;
class ApplovinMrecAd;
class BusinessBannerAd;
class BusinessInterstitialAd;
class BusinessRewardedVideoAd;
class UnitBannerAd;

// The mediation service over the MAX SDK with pre-bids in front of it. It registers with the
// facade while the program loads, starts the SDK once consent is settled, hands the user's
// consent to the SDK and makes the ad objects of the five formats. The SDK's initialized event
// comes on the main thread and is handled there, once. Every ad object reads its settings and
// logs through this instance.
class ApplovinMediationService : public MediationService<ApplovinMediationService>,
                                 public IAppOpenAdHandler,
                                 public IMrecAdHandler {
public:
    using MediationService::Initialize;

    static constexpr const char* APPLOVIN_TEMPLATE_ID = "yGveQPfS2";
    static constexpr const char* FACEBOOK_AUDIENCE_NETWORK_TEMPLATE_ID = "ng9Zkddv0auJ_c";
    static constexpr const char* AMAZON_AD_RESPONSE = "amazon_ad_response";
    static constexpr const char* AMAZON_AD_ERROR = "amazon_ad_error";
    // Names MAX as the receiver of every pre-bid.
    static constexpr sdk::ApsAdNetworkInfo AmazonAdNetworkInfo{sdk::ApsAdNetwork::MAX};

    ApplovinMediationService();
    ~ApplovinMediationService() override;

    // Its load-time hook, before the first scene: makes the service and registers it.
    static void Inject();
    // Where consent comes from. Without a source the start does not wait and sets no consent.
    static void SetConsentSource(std::shared_ptr<IConsentSource> source);

    const kernel::ILog& Logger() const override { return _logger; }
    std::string SDKVersion() const override;
    std::shared_ptr<IMediationServiceConfig> ServiceConfig() override { return Config(); }
    // Loaded from "Config/ApplovinMediationServiceConfig" on first use and kept; a new asset's
    // defaults (no SDK key) when it is missing.
    std::shared_ptr<ApplovinMediationServiceConfig> Config();
    void OpenDebugMenu() override;

    IAdPartialScreen* Banner() override;
    IAdFullScreen* Interstitial() override;
    IAdFullScreen* RewardedVideo() override;
    IAdFullScreen* AppOpen() override;
    IAdPartialScreen* Mrec() override;

    // The one banner unit of a trimmed id, made on first request; UnitBannerAd::New asks here.
    UnitBannerAd& BannerUnit(const std::string& adUnitId);

protected:
    void Initialize(SetResult setResult) override;

private:
    void StartSdk();
    void StartAmazon();
    void OnSdkInitialized(const sdk::MaxSdkConfiguration& configuration);
    void SetConsent();

    const kernel::ILog& _logger;
    SetResult _initEvent;
    std::shared_ptr<ApplovinMediationServiceConfig> _serviceConfig;
    std::shared_ptr<IConsentSource> _consent;
    // The consent source may call back after this service is gone.
    internal::Lifeline _lifeline;
    bool _sdkInitializedHandled = false;
    // Declared before the objects that share the units.
    std::map<std::string, std::unique_ptr<UnitBannerAd>> _bannerUnits;
    std::unique_ptr<ApplovinAppOpenAd> _appOpen;
    std::unique_ptr<ApplovinMrecAd> _mrec;
    std::unique_ptr<BusinessBannerAd> _banner;
    std::unique_ptr<BusinessInterstitialAd> _interstitial;
    std::unique_ptr<BusinessRewardedVideoAd> _rewardedVideo;
};

}  // namespace ads
