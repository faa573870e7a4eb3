/*
 * Drives AdControls with the ad facade's events, show requests, network changes and application
 * pauses, and checks its step count, ready events and app-open holds. AdControlsTest makes the
 * analytics object and initializes AdManager first; each test then initializes the controls
 * itself, so the no-ads switch or loaded units can be set up beforehand. ReadyEvents collects the
 * four ready events in one list, so their order can be compared as well as their values.
 * AdControlsRemoteTest hands settings down to the fixture and follows them into the tunables and
 * the facade's config.
 */
#include "game/integrations/ads/AdControls.h"

#include <gtest/gtest.h>

#include "ads/glimmon/AppOpenAd.h"
#include "ads/glimmon/BannerAd.h"
#include "ads/glimmon/Glimmon.h"
#include "ads/glimmon/InterstitialAd.h"
#include "ads/glimmon/QVAdmostBridge.h"
#include "ads/glimmon/RewardedVideoAd.h"
#include "game/integrations/ads/AdManager.h"
#include "tests/game/integrations/IntegrationsFixture.h"

namespace game::test {
namespace {

using ads::Glimmon;

// What the four ready events said, in order: "banner true" and so on.
class ReadyEvents {
public:
    ReadyEvents() {
        Watch(AdControls::BannerReadyStatusChanged(), "banner");
        Watch(AdControls::InterstitialReadyStatusChanged(), "interstitial");
        Watch(AdControls::RewardedReadyStatusChanged(), "rewarded");
        Watch(AdControls::AppOpenReadyStatusChanged(), "appopen");
    }
    // The events come from static accessors and can outlive this object, while the handlers hold
    // its address. Without this, a raise in a later test would write to a destroyed list.
    ~ReadyEvents() {
        for (auto& [event, subscription] : _subscriptions) event->Unsubscribe(subscription);
    }
    std::vector<std::string> Seen;

private:
    void Watch(kernel::GameEvent<bool>& event, std::string name) {
        _subscriptions.emplace_back(&event, event.Subscribe([this, name](bool ready) {
            Seen.push_back(name + (ready ? " true" : " false"));
        }));
    }
    std::vector<std::pair<kernel::GameEvent<bool>*, kernel::Subscription>> _subscriptions;
};

class AdControlsTest : public IntegrationsFixture {
protected:
    explicit AdControlsTest(nlohmann::json settings = nlohmann::json::object())
        : IntegrationsFixture(std::move(settings)) {
        MakeTallyon();
        AdManager::Instance()->Initialize();
        Controls = AdControls::Instance();
    }

    AdControls* Controls = nullptr;
    // Hides the inherited Events() inside these tests; FirebaseEvents() still reaches that method
    // because its call is bound in the base class.
    ReadyEvents Events;
};

// Results count without regard to format or success: a banner load, a failed interstitial and two
// rewarded loads take 4 to 0, although app-open has not answered yet. The count is not clamped, so
// the fifth result makes it -1.
TEST_F(AdControlsTest, EveryLoadResultCountsDownTheStartUpSteps) {
    Controls->Initialize();
    EXPECT_EQ(Controls->Steps, 4);
    Glimmon::Banner().Loaded().Raise();
    Glimmon::Interstitial().FailedToLoad().Raise();
    Glimmon::RewardedVideo().Loaded().Raise();
    Glimmon::RewardedVideo().Loaded().Raise();
    EXPECT_EQ(Controls->Steps, 0);
    EXPECT_TRUE(Controls->Done());
    Glimmon::AppOpen().FailedToLoad().Raise();
    EXPECT_EQ(Controls->Steps, -1);
    EXPECT_EQ(Events.Seen, (std::vector<std::string>{"banner true", "interstitial false", "rewarded true",
                                                     "rewarded true", "appopen false"}));
}

TEST_F(AdControlsTest, WithTheNoAdsSwitchOnOnlyTheRewardedResultIsAwaited) {
    Glimmon::SetNoAdsActive();
    Controls->Initialize();
    EXPECT_EQ(Controls->Steps, 1);
    Glimmon::Banner().Loaded().Raise();
    EXPECT_EQ(Controls->Steps, 1);
    Glimmon::RewardedVideo().FailedToLoad().Raise();
    EXPECT_TRUE(Controls->Done());
}

// Passing false changes nothing, so the banner takes 4 to 3. After true, the interstitial and
// app-open results are ignored but their steps are not subtracted: the count stays at 3 until the
// rewarded load makes it 2.
TEST_F(AdControlsTest, NoAdsActivatedStopsCountingBannerInterstitialAndAppOpenResults) {
    Controls->Initialize();
    Controls->OnNoAdsActivated(false);
    Glimmon::Banner().Loaded().Raise();
    EXPECT_EQ(Controls->Steps, 3);
    Controls->OnNoAdsActivated(true);
    // The stored setting is off: the facade's switch stays off.
    EXPECT_FALSE(Glimmon::NoAds());
    Glimmon::Interstitial().Loaded().Raise();
    Glimmon::AppOpen().Loaded().Raise();
    EXPECT_EQ(Controls->Steps, 3);
    Glimmon::RewardedVideo().Loaded().Raise();
    EXPECT_EQ(Controls->Steps, 2);
}

// Both calls change the state, so each raises a full round of four. The values tell whether an ad
// is loaded, not whether the network is up, hence false when online as well.
TEST_F(AdControlsTest, TheNetworkStateRaisesTheFourReadyEventsInOrder) {
    Controls->Initialize();
    SetAppState(AppState::OFFLINE);
    SetAppState(AppState::ONLINE);
    // Nothing is loaded in an unstarted facade.
    EXPECT_EQ(Events.Seen, (std::vector<std::string>{"banner false", "interstitial false", "rewarded false",
                                                     "appopen false", "banner false", "interstitial false",
                                                     "rewarded false", "appopen false"}));
}

TEST_F(AdControlsTest, ARewardedRequestHoldsAppOpenAdsForFiveSecondsOfRealTimeAfterItEnds) {
    Controls->Initialize();
    std::vector<std::string> calls;
    Controls->ShowRewardedVideo([&] { calls.push_back("success"); }, [&] { calls.push_back("fail"); });
    // No rewarded ad is loaded: the dismiss step alone.
    EXPECT_EQ(calls, std::vector<std::string>{"fail"});
    EXPECT_EQ(Events.Seen, std::vector<std::string>{"rewarded false"});
    EXPECT_FALSE(Controls->CanShowAppOpen());
    // Scaled time stands still from here, so a hold measured in game time would not end. 4.9 s is
    // just inside the 5 s hold, and 4.9 + 0.2 = 5.1 s is just past it.
    Engine->GetTime().SetTimeScale(0);
    Wait(4.9);
    EXPECT_FALSE(Controls->CanShowAppOpen());
    Wait(0.2);
    EXPECT_TRUE(Controls->CanShowAppOpen());
}

TEST_F(AdControlsTest, AnInterstitialRequestWithNoAdsOnRunsItsCallbackAtOnceAndRaisesNothing) {
    Glimmon::SetNoAdsActive();
    Controls->Initialize();
    int calls = 0;
    Controls->ShowInterstitial([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Events.Seen.empty());
}

TEST_F(AdControlsTest, AnInterstitialRequestEndsThroughItsCompletionWhateverTheOutcome) {
    Controls->Initialize();
    int calls = 0;
    Controls->ShowInterstitial([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Events.Seen, std::vector<std::string>{"interstitial false"});
    // No load result came first, so the interstitial counts as not ready and the request ends
    // here, without the show failure that a refusal by the facade reports.
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{"Interstitial_Ready_Fail"});
    // The next interstitial is asked for.
    EXPECT_EQ(AdManager::Instance()->Requests(), std::vector<AdType>{AdType::Interstitial});
}

TEST_F(AdControlsTest, ABannerToggleBeforeAnyBannerLoadShowsItOnceAtTheFirstLoad) {
    Controls->Initialize();
    Controls->ToggleBannerAd();
    EXPECT_FALSE(Controls->ShowBannerFlag());
    Glimmon::Banner().Loaded().Raise();
    EXPECT_TRUE(Controls->ShowBannerFlag());
    // The early toggle is used up by the first load; a second load must not flip the flag back.
    Glimmon::Banner().Loaded().Raise();
    EXPECT_TRUE(Controls->ShowBannerFlag());
}

// The resume rule: an app-open ad only after the game scene or a release wait allowed it, never
// within 5 s of real time after a rewarded request, and only when one is loaded.
TEST_F(AdControlsTest, OnResumeAnAppOpenAdShowsOnlyOutsideItsHoldsAndWhenLoaded) {
    InstantLoads();
    Config()->AutoLoadAppOpenAfterInit = true;
    // With no reload after a close, the ad loaded at start-up is the only one, which the last
    // check relies on.
    Config()->AutoLoadAppOpenAfterClose = false;
    StartAds();
    Controls->Initialize();
    ASSERT_TRUE(Glimmon::AppOpen().IsLoaded());
    auto shown = [this] { return Count("Glimmon-Dummy", "Dummy AppOpen Shown"); };
    Controls->OnApplicationPause(false);
    EXPECT_EQ(shown(), 0) << "before the game scene";

    // Starts the hold whose end also allows app-open ads without the game scene. The waits of 2
    // and 3.1 s add up to 5.1 s, just past the 5 s.
    Controls->ShowRewardedVideo(nullptr, nullptr);
    Engine->GetTime().SetTimeScale(0);
    Wait(2);
    Controls->OnApplicationPause(false);
    EXPECT_EQ(shown(), 0) << "within the release wait";
    Wait(3.1);
    // By now a resume would show the ad, so the zero here comes from the argument alone: true is a
    // pause, false a resume.
    Controls->OnApplicationPause(true);
    EXPECT_EQ(shown(), 0) << "a pause";
    Controls->OnApplicationPause(false);
    EXPECT_EQ(shown(), 1) << "after the wait";
    Controls->OnApplicationPause(false);
    EXPECT_EQ(shown(), 1) << "nothing loaded";
}

class AdControlsRemoteTest : public AdControlsTest {
protected:
    // The fraction in 2.9 tells truncation from rounding, since the tunable is expected to be 2,
    // not 3.
    AdControlsRemoteTest()
        : AdControlsTest({{"sdk",
                           {{"admost",
                             {{"startDelaySeconds", 0},
                              {"remote",
                               {{"continueButtonDelay", 2.9},
                                {"interstitialAfterRewardedDelay", 7.5},
                                {"noInternetPopup", false},
                                {"interstitialBetweenStages", true},
                                {"interstitialLoadCap", 30},
                                {"interstitialLoadDelay", 60},
                                {"appOpenShowCap", 20},
                                {"firstAppOpenShowCap", 90},
                                {"appOpenSplashDelay", 4}}}}}}}}) {}
};

TEST_F(AdControlsRemoteTest, TheAdmostRemoteValuesReachTheTunablesAndTheCapsBeforeTheFacadeStarts) {
    AppSettings::MaxTesters = {std::vector<std::string>{"idfa-1", ""},
                               std::vector<std::string>{"gaid-1", "gaid-2"}};
    ads::QVAdmostBridge::Instance().Initialize();
    Controls->Initialize();
    EXPECT_EQ(Glimmon::Config()->TestDeviceIds, (std::vector<std::string>{"idfa-1", "gaid-1", "gaid-2"}));
    EXPECT_EQ(Controls->ContinueButtonDelay, 2);
    // Remote values may need some frames to arrive, so frames run until one of them is seen before
    // the rest are checked.
    ASSERT_TRUE(FrameUntil([this] { return Controls->AppOpenSplashDelay == 4; }));
    EXPECT_EQ(Controls->ContinueButtonDelay, 2);
    EXPECT_FLOAT_EQ(Controls->InterstitialAfterRewardedDelay, 7.5f);
    EXPECT_FALSE(Controls->NoInternetPopup);
    EXPECT_TRUE(Controls->InterstitialBetweenStages);
    EXPECT_EQ(Controls->AppOpenSplashDelay, 4);
    auto config = Glimmon::Config();
    // The names differ on the two sides: interstitialLoadCap 30 becomes the show cap, and
    // interstitialLoadDelay 60 the first show cap.
    EXPECT_EQ(config->InterstitialShowCap, 30);
    EXPECT_EQ(config->FirstInterstitialShowCap, 60);
    EXPECT_EQ(config->AppOpenShowCap, 20);
    EXPECT_EQ(config->FirstAppOpenShowCap, 90);
    EXPECT_NE(Glimmon::Instance().State().Value(), kernel::InitializationResult::NotInitialized);
}

}  // namespace
}  // namespace game::test
