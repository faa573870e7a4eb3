#pragma once

#include <memory>
#include <string>

#include "ads/glimmon/GlimmonConfig.h"
#include "ads/glimmon/IMediationService.h"
#include "ads/glimmon/internal/Lifeline.h"
#include "engine/base/TypeName.h"
#include "kernel/hoardel/Hoardel.h"
#include "kernel/module/Module.h"
#include "kernel/toolkit/Subscription.h"
#include "platform/net/Reachability.h"

namespace ads {

class AppOpenAd;
class BannerAd;
class GlimmonDebugger;
class InterstitialAd;
class MrecAd;
class RewardedVideoAd;

// The ad module and the facade through which the game loads and shows ads: one controller
// per format over the one registered mediation service, started when the module initializes.
// The game initializes it (AutoInitialize stays off). Everything static makes the module on
// first use. Main thread only.
class Glimmon : public kernel::Module<Glimmon, GlimmonConfig, GlimmonDebugger> {
public:
    using Module::Initialize;

    Glimmon();
    ~Glimmon() override;

    static BannerAd& Banner();
    static InterstitialAd& Interstitial();
    static RewardedVideoAd& RewardedVideo();
    static AppOpenAd& AppOpen();
    static MrecAd& Mrec();

    // The registered service, or none.
    static IMediationService* Service();
    // Its simple type name; empty without one.
    static const std::string& ServiceTypeName();

    // On for the rest of the process once SetNoAdsActive ran; not stored here.
    static bool NoAds();
    // Whether this device's advertising id is one of the configured tester ids.
    static bool IsTesterDevice();
    // True from installation until the first Save event after the service started.
    static bool FirstSession();
    // The module's store "Glimmon" (caps, impression counts, the first-run flag), saved only on
    // the Save event after the service started.
    static kernel::Hoardel& Store();

    // The first registration wins; `service` must live for the process (services are
    // singletons).
    template <typename TService>
    static void RegisterService(TService& service) {
        RegisterService(service, engine::TypeName<TService>());
    }
    static void RegisterService(IMediationService& service, const std::string& typeName);

    // The service's own debug screen; nothing without a service.
    static void OpenDebugMenu();
    // Hides and destroys the banner and the MREC and disables them, the interstitial and the
    // app-open ad for the rest of the process. The rewarded video is untouched.
    static void SetNoAdsActive();

    const kernel::ILog& Logger() const override;

protected:
    void Initialize(SetResult setResult) override;

private:
    void StartTesterCheck();
    void StartService();
    void OnServiceReady(kernel::InitializationResult result);
    void LoadAfterStart(const GlimmonConfig& config);
    void OnRewardedClosed();
    void OnReachabilityChanged(platform::net::Reachability reachability);
    void OnSave();

    const kernel::ILog& _logger;
    std::unique_ptr<BannerAd> _banner;
    std::unique_ptr<InterstitialAd> _interstitial;
    std::unique_ptr<RewardedVideoAd> _rewardedVideo;
    std::unique_ptr<AppOpenAd> _appOpen;
    std::unique_ptr<MrecAd> _mrec;
    IMediationService* _service = nullptr;
    std::string _serviceTypeName;
    bool _noAds = false;
    bool _isTesterDevice = false;
    std::shared_ptr<kernel::Hoardel> _store;
    SetResult _setResult;
    kernel::Subscription _reachability;
    kernel::Subscription _save;
    // The service may answer after this module is gone.
    internal::Lifeline _lifeline;
};

}  // namespace ads
