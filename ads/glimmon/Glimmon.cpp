#include "ads/glimmon/Glimmon.h"

#include <algorithm>

#include "ads/glimmon/AppOpenAd.h"
#include "ads/glimmon/BannerAd.h"
#include "ads/glimmon/GlimmonDebugger.h"
#include "ads/glimmon/GlimmonFullscreenAdWrapper.h"
#include "ads/glimmon/InterstitialAd.h"
#include "ads/glimmon/MrecAd.h"
#include "ads/glimmon/RewardedVideoAd.h"
#include "ads/glimmon/internal/AdTime.h"
#include "kernel/logging/LogManager.h"
#include "kernel/toolkit/AdIdUtility.h"
#include "kernel/toolkit/DateTimeUtility.h"
#include "kernel/toolkit/GlobalEventsManager.h"
#include "kernel/toolkit/InternetConnectionManager.h"
#include "kernel/toolkit/MainThreadDispatcher.h"

namespace ads {
namespace {

constexpr const char* STORE_ID = "Glimmon";
constexpr const char* FIRST_SESSION_KEY = "FirstSession";

}  // namespace

Glimmon::Glimmon()
    : _logger(kernel::LogManager::GetLogger("Glimmon")),
      _banner(std::make_unique<BannerAd>()),
      _interstitial(std::make_unique<InterstitialAd>()),
      _rewardedVideo(std::make_unique<RewardedVideoAd>()),
      _appOpen(std::make_unique<AppOpenAd>()),
      _mrec(std::make_unique<MrecAd>()) {}

Glimmon::~Glimmon() {
    // The process-wide events outlive a module that a test forgets.
    if (_reachability)
        kernel::InternetConnectionManager::NetworkReachabilityChanged().Unsubscribe(_reachability);
    if (_save) kernel::GlobalEventsManager::Save().Unsubscribe(_save);
}

BannerAd& Glimmon::Banner() {
    return *Instance()._banner;
}
InterstitialAd& Glimmon::Interstitial() {
    return *Instance()._interstitial;
}
RewardedVideoAd& Glimmon::RewardedVideo() {
    return *Instance()._rewardedVideo;
}
AppOpenAd& Glimmon::AppOpen() {
    return *Instance()._appOpen;
}
MrecAd& Glimmon::Mrec() {
    return *Instance()._mrec;
}

IMediationService* Glimmon::Service() {
    return Instance()._service;
}

const std::string& Glimmon::ServiceTypeName() {
    return Instance()._serviceTypeName;
}

bool Glimmon::NoAds() {
    return Instance()._noAds;
}

bool Glimmon::IsTesterDevice() {
    return Instance()._isTesterDevice;
}

bool Glimmon::FirstSession() {
    return Store().Get<bool>(FIRST_SESSION_KEY, true);
}

kernel::Hoardel& Glimmon::Store() {
    auto& module = Instance();
    if (!module._store) module._store = kernel::Hoardel::Preferences(STORE_ID, {}, false);
    return *module._store;
}

void Glimmon::RegisterService(IMediationService& service, const std::string& typeName) {
    auto& module = Instance();
    if (!module._service) {
        module._service = &service;
        module._serviceTypeName = typeName;
    }
    module.Logger().Debug("Registering Service: " + module._serviceTypeName);
}

void Glimmon::OpenDebugMenu() {
    if (auto* service = Service()) service->OpenDebugMenu();
}

void Glimmon::SetNoAdsActive() {
    auto& module = Instance();
    if (module._noAds) return;
    module._banner->Hide();
    module._noAds = true;
    module._banner->Destroy();
    module._mrec->Destroy();
    module.Logger().DebugFormat("NoAds: {0}", {module._noAds});
}

const kernel::ILog& Glimmon::Logger() const {
    return _logger;
}

void Glimmon::Initialize(SetResult setResult) {
    _setResult = std::move(setResult);
    if (!_service) {
        SetFailureReason(kernel::FailureReason::NoService);
        _setResult(kernel::InitializationResult::FailedToInitialize);
        Logger().Error("There isn't any glimmon service registered. Please import a glimmon service");
        return;
    }
    StartTesterCheck();
    StartService();
    GlimmonFullscreenAdWrapper::Initialize();
}

void Glimmon::StartTesterCheck() {
    kernel::AdIdUtility::FetchAndDo([](const std::optional<std::string>& id) {
        std::string text;
        if (!id || id->empty()) {
            text = "Ad ID is invalid.";
        } else {
            auto config = Config();
            const auto& testers = config ? config->TestDeviceIds : std::vector<std::string>{};
            if (std::find(testers.begin(), testers.end(), *id) != testers.end()) {
                Instance()._isTesterDevice = true;
                text = "Ad ID is in the testers list.";
            } else {
                text = "Ad ID isn't in the testers list.";
            }
        }
        if (auto* dispatcher = kernel::MainThreadDispatcher::Instance())
            dispatcher->Enqueue([text] { Instance().Logger().Debug(text); });
    });
}

void Glimmon::StartService() {
    Logger().Debug("Initializing Service: " + _serviceTypeName);
    // A late start after an offline failure comes through here again.
    if (!_reachability)
        _reachability = kernel::InternetConnectionManager::NetworkReachabilityChanged().Subscribe(
            [this](platform::net::Reachability reachability) { OnReachabilityChanged(reachability); });
    _service->Initialize();
    _service->WhenReady(
        _lifeline.Guard([this](kernel::InitializationResult result) { OnServiceReady(result); }));
}

void Glimmon::OnServiceReady(kernel::InitializationResult result) {
    if (result == kernel::InitializationResult::FailedToInitialize) {
        Logger().Error(_serviceTypeName + " Service initialization failed.");
        SetFailureReason(kernel::FailureReason::ThirdParty);
        _setResult(kernel::InitializationResult::FailedToInitialize);
        return;
    }
    Logger().DebugFormat("NoAds Status: {0}", {_noAds});
    if (!_save) _save = kernel::GlobalEventsManager::Save().Subscribe([this] { OnSave(); });
    // Before the controllers: their Enabled asks whether the module is ready.
    _setResult(result);

    Logger().Debug("Initializing ads...");
    _banner->Initialize();
    _interstitial->Initialize();
    _rewardedVideo->Initialize();
    _appOpen->Initialize();
    _mrec->Initialize();

    auto config = Config();
    if (!config) return;
    // Installed only when on at this moment; the cap itself is read at each close.
    if (config->RewardedVideoInterstitialCap >= 1)
        _rewardedVideo->Closed().Subscribe([this](bool) { OnRewardedClosed(); });
    LoadAfterStart(*config);
}

void Glimmon::LoadAfterStart(const GlimmonConfig& config) {
    if (!_noAds) {
        if (config.AutoLoadBannerAfterInit) {
            Logger().Debug("AutoLoadBannerAfterInit is enabled. Loading banner automatically.");
            _banner->Load();
        }
        if (config.AutoLoadInterstitialAfterInit) {
            Logger().Debug("AutoLoadInterstitialAfterInit is enabled. Loading interstitial automatically.");
            _interstitial->Load();
        }
        if (config.AutoLoadAppOpenAfterInit) {
            Logger().Debug("AutoLoadAppOpenAfterInit is enabled. Loading app open automatically.");
            _appOpen->Load();
        }
    }
    if (config.AutoLoadRewardedVideoAfterInit) {
        Logger().Debug("AutoLoadRewardedVideoAfterInit is enabled. Loading rewarded video automatically.");
        _rewardedVideo->Load();
    }
}

void Glimmon::OnRewardedClosed() {
    auto config = Config();
    if (!config) return;
    const auto until =
        internal::SecondsAfter(kernel::DateTimeUtility::UtcNow(), config->RewardedVideoInterstitialCap);
    if (until > _interstitial->NextShowTime()) _interstitial->SetNextShowTime(until);
}

void Glimmon::OnReachabilityChanged(platform::net::Reachability reachability) {
    const bool reachable = reachability != platform::net::Reachability::NotReachable;
    Logger().Debug(std::string("Game is ") + (reachable ? "ONLINE" : "OFFLINE"));
    if (!reachable || !_service || !_service->Ready()) return;
    if (!_noAds) {
        if (!_banner->IsLoaded()) {
            Logger().Debug("Reloading banner after being online");
            _banner->Load();
        }
        if (!_interstitial->IsShowing() && !_interstitial->IsLoaded()) {
            Logger().Debug("Reloading interstitial after being online");
            _interstitial->Load();
        }
        if (!_appOpen->IsShowing() && !_appOpen->IsLoaded()) {
            Logger().Debug("Reloading app open after being online");
            _appOpen->Load();
        }
        if (!_mrec->IsShowing() && !_mrec->IsLoaded()) {
            Logger().Debug("Reloading mrec after being online");
            _mrec->Load();
        }
    }
    if (!_rewardedVideo->IsShowing() && !_rewardedVideo->IsLoaded()) {
        Logger().Debug("Reloading rewarded video after being online");
        _rewardedVideo->Load();
    }
}

void Glimmon::OnSave() {
    Store().Set(FIRST_SESSION_KEY, false);
    Store().Save();
}

}  // namespace ads
