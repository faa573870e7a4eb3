/*
 * Runs the game-facing ad controllers over the dummy mediation service and checks what they add to
 * it: show caps, retries after failed loads, network handling, the no-ads switch and hiding the
 * banner. A test tunes the configuration, calls StartAds and then acts through Glimmon's
 * accessors. Since loads are instant, a show, its close and the reload can all finish inside one
 * Show call, so many results are checked without waiting. Log lines tell the layers apart:
 * "Glimmon-Dummy" is the service, "Glimmon" the controllers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ads/glimmon/AppOpenAd.h"
#include "ads/glimmon/BannerAd.h"
#include "ads/glimmon/InterstitialAd.h"
#include "ads/glimmon/MrecAd.h"
#include "ads/glimmon/RewardedVideoAd.h"
#include "ads/glimmon/internal/LoadRetry.h"
#include "engine/time/Time.h"
#include "tests/ads/glimmon/GlimmonFixture.h"

namespace ads::test {
namespace {

using platform::net::Reachability;

// Every simulated load ends at once; the module is started by each test once it has tuned the
// configuration.
class AdControllersTest : public GlimmonFixture {
protected:
    AdControllersTest() { InstantLoads(); }

    // Counts what one controller raises.
    struct Raised {
        int FailedToShow = 0;
        int Capped = 0;
        int Closed = 0;
        int FailedToLoad = 0;
    };
    static void Watch(IAdFullScreen& ad, Raised& raised) {
        ad.FailedToShow().Subscribe([&raised] { ++raised.FailedToShow; });
        ad.Closed().Subscribe([&raised](bool) { ++raised.Closed; });
        ad.FailedToLoad().Subscribe([&raised] { ++raised.FailedToLoad; });
        // Not every full-screen ad has a cap; for one without this interface Capped stays 0.
        if (auto* capped = dynamic_cast<IAdCapHandler*>(&ad))
            capped->Capped().Subscribe([&raised] { ++raised.Capped; });
    }
};

TEST_F(AdControllersTest, ACappedShowFailsAtOnceWithoutAskingTheService) {
    struct Case {
        // A function, not a reference, so that the ad is fetched only after the module has been
        // restarted for the case.
        CappedFullScreenAd& (*Ad)();
        // Points at the setting that holds this format's cap, so one loop can tune either of them.
        std::int32_t GlimmonConfig::*Cap;
        const char* ShownLine;
        const char* CappedLine;
        engine::LogType CappedType;
    };
    const std::vector<Case> cases{
        {[]() -> CappedFullScreenAd& { return Glimmon::Interstitial(); }, &GlimmonConfig::InterstitialShowCap,
         "Dummy Interstitial Shown", "Won't show interstitial. Wait 20 seconds...", engine::LogType::Warning},
        {[]() -> CappedFullScreenAd& { return Glimmon::AppOpen(); }, &GlimmonConfig::AppOpenShowCap,
         "Dummy AppOpen Shown", "Can't show open ads. Wait 20 seconds...", engine::LogType::Error},
    };
    for (const auto& c : cases) {
        Restart();
        // The restart begins a new module, so instant loads are asked for again before StartAds,
        // as the constructor does for the first one.
        InstantLoads();
        (*Config()).*c.Cap = 30;
        StartAds();
        auto& ad = c.Ad();
        Raised raised;
        Watch(ad, raised);
        ad.Show(std::nullopt);
        EXPECT_EQ(raised.Closed, 1);
        // The first show closed at once and started the 30 s cap. After 10 s there are 20 left,
        // the number the refusal line has to name.
        Wait(10, 0.5);
        ad.Show(std::nullopt);
        EXPECT_EQ(raised.FailedToShow, 1) << c.ShownLine;
        EXPECT_EQ(raised.Capped, 1) << c.ShownLine;
        // Still one line after two shows: the second was refused before it reached the service.
        EXPECT_EQ(Count("Glimmon-Dummy", c.ShownLine), 1);
        EXPECT_EQ(Count("Glimmon", c.CappedLine, c.CappedType), 1) << c.CappedLine;
    }
}

TEST_F(AdControllersTest, WithoutReloadAfterCloseAClosesNeitherCapsNorReloads) {
    // The cap is set on purpose, so that IsCapped being false below can only come from the reload
    // being off.
    Config()->InterstitialShowCap = 30;
    Config()->AutoLoadInterstitialAfterClose = false;
    StartAds();
    Glimmon::Interstitial().Show(std::nullopt);
    EXPECT_FALSE(Glimmon::Interstitial().IsCapped());
    EXPECT_FALSE(Glimmon::Interstitial().IsLoaded());
    EXPECT_EQ(Count("Glimmon-Dummy", "Dummy Interstitial Loaded"), 1);
}

TEST_F(AdControllersTest, FailedLoadsBackOffOnRealTimeAndASuccessResetsIt) {
    Config()->AutoLoadBannerAfterInit = false;
    Config()->AutoLoadRewardedVideoAfterInit = false;
    DummyConfig()->LoadInterstitialSuccessfully = false;
    auto& interstitial = Glimmon::Interstitial();
    std::vector<double> failures;
    // Subscribed before StartAds, because the first failure happens inside it.
    interstitial.FailedToLoad().Subscribe(
        [&] { failures.push_back(engine::Time::Current().RealtimeSinceStartup()); });
    // Paused, so that only real time can drive the retries.
    engine::Time::Current().SetTimeScale(0);
    StartAds();
    // The waits add up to 190 s, and one more second lets the last retry land. That makes eight
    // failures: the one at the start and one after each of the seven waits. The next retry is
    // another 64 s away.
    Wait(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1, 0.05);
    ASSERT_EQ(failures.size(), 8u);
    const std::vector<double> waits{2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i < waits.size(); ++i)
        EXPECT_NEAR(failures[i + 1] - failures[i], waits[i], 0.06) << i;
    EXPECT_EQ(interstitial.RetryAttempt(), 8);

    DummyConfig()->LoadInterstitialSuccessfully = true;
    // One second of the current 64 s wait has passed already, so this is enough to reach the retry
    // that succeeds.
    Wait(64.1);
    EXPECT_TRUE(interstitial.IsLoaded());
    EXPECT_EQ(interstitial.RetryAttempt(), 0);
    DummyConfig()->LoadInterstitialSuccessfully = false;
    interstitial.Show(std::nullopt);  // the reload after the close fails
    // The count went back to 0 with the success, so this failure is the first again and waits 2 s,
    // not 64.
    EXPECT_EQ(Lines("Glimmon").back(), "Retrying to load InterstitialAd in 2 seconds");
}

TEST_F(AdControllersTest, FailuresDuringAWaitJoinTheOneChainOfTheirFormat) {
    Config()->AutoLoadBannerAfterInit = false;
    Config()->AutoLoadRewardedVideoAfterInit = false;
    Config()->AutoLoadAppOpenAfterInit = false;
    DummyConfig()->LoadInterstitialSuccessfully = false;
    auto& interstitial = Glimmon::Interstitial();
    int failures = 0;
    interstitial.FailedToLoad().Subscribe([&] { ++failures; });
    StartAds();
    ASSERT_EQ(failures, 1);
    // Twenty reports in one frame, as the units of a format answer together.
    for (int i = 0; i < 20; ++i) DummyMediationService::Instance().Interstitial()->FailedToLoad().Raise();
    // A failure that arrives while a retry is pending neither raises the count nor plans a second
    // retry.
    EXPECT_EQ(interstitial.RetryAttempt(), 1);
    EXPECT_EQ(Count("Glimmon", "Retrying to load InterstitialAd in 2 seconds"), 1);

    // Ten short drops of the network over 640 s: each return reloads once, and the chain goes
    // on from its count instead of starting again beside itself.
    failures = 0;
    for (int drop = 0; drop < 10; ++drop) {
        Wait(60, 0.5);
        SetNetwork(Reachability::NotReachable);
        SetNetwork(Reachability::ReachableViaLocalAreaNetwork);
    }
    // Alone, the chain loads 15 times in 640 s (2, 4, 8 ... then every 64 s).
    EXPECT_LE(failures, 15 + 10);
    // From the sixth attempt on the wait is 64 s. A count of at least 6 shows that the returning
    // network did not set the chain back to its short waits.
    EXPECT_GE(interstitial.RetryAttempt(), 6);
}

TEST_F(AdControllersTest, OfflineFailuresWaitForTheNetworkInsteadOfRetrying) {
    Config()->AutoLoadBannerAfterInit = false;
    Config()->AutoLoadInterstitialAfterInit = false;
    StartAds();
    auto& rewarded = Glimmon::RewardedVideo();
    Raised raised;
    Watch(rewarded, raised);
    rewarded.Show(std::nullopt);  // closes and reloads at once
    SetNetwork(Reachability::NotReachable);
    rewarded.Show(std::nullopt);  // its reload fails offline
    EXPECT_EQ(raised.FailedToLoad, 1);
    // An offline failure is not counted as an attempt, so the back-off does not grow while the
    // network is away.
    EXPECT_EQ(rewarded.RetryAttempt(), 0);
    // Longer than the longest back-off of 64 s, so a retry planned in spite of being offline would
    // have fired by now.
    Wait(70, 1);
    EXPECT_FALSE(rewarded.IsLoaded());
    SetNetwork(Reachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Count("Glimmon", "Reloading rewarded video after being online"), 1);
    EXPECT_TRUE(rewarded.IsLoaded());
}

TEST_F(AdControllersTest, TheRewardedCallbacksAnswerOnceEach) {
    StartAds();
    auto& rewarded = Glimmon::RewardedVideo();
    std::vector<std::string> calls;
    auto show = [&] {
        rewarded.Show([&] { calls.push_back("watched"); }, [&] { calls.push_back("aborted"); }, std::nullopt);
    };
    show();
    // Each show changes one outcome: with the reward it is watched; closed without the reward, or
    // not shown at all, it is aborted.
    DummyConfig()->GiveRewardAfterRewardedVideo = false;
    show();
    DummyConfig()->ShowRewardedVideoSuccessfully = false;
    show();
    rewarded.Show(std::nullopt);  // no callbacks: nothing answers
    EXPECT_EQ(calls, (std::vector<std::string>{"watched", "aborted", "aborted"}));
}

TEST_F(AdControllersTest, AShowNothingCanServeFailsAtOnce) {
    // Not started: no controller is bound.
    std::vector<std::string> calls;
    Raised rewarded, interstitial;
    Watch(Glimmon::RewardedVideo(), rewarded);
    Watch(Glimmon::Interstitial(), interstitial);
    Glimmon::RewardedVideo().Show([&] { calls.push_back("watched"); }, [&] { calls.push_back("aborted"); },
                                  std::nullopt);
    Glimmon::Interstitial().Show(std::nullopt);
    // A rewarded show that cannot be served answers its caller through the aborted callback and
    // raises FailedToShow for the other listeners too.
    EXPECT_EQ(calls, std::vector<std::string>{"aborted"});
    EXPECT_EQ(rewarded.FailedToShow, 1);
    EXPECT_EQ(interstitial.FailedToShow, 1);
    EXPECT_EQ(Count("Glimmon", "Interstitial is disabled"), 1);
}

TEST_F(AdControllersTest, NoAdsSpareOnlyTheRewardedVideo) {
    StartAds();
    Glimmon::SetNoAdsActive();
    Raised interstitial, appOpen;
    Watch(Glimmon::Interstitial(), interstitial);
    Watch(Glimmon::AppOpen(), appOpen);
    Glimmon::Interstitial().Load();
    Glimmon::Interstitial().Show(std::nullopt);
    Glimmon::AppOpen().Show(std::nullopt);
    // Load and Show are each refused with this line, but only the refused Show raises
    // FailedToShow, hence two lines and one event.
    EXPECT_EQ(Count("Glimmon", "Interstitial is disabled"), 2);
    EXPECT_EQ(Count("Glimmon", "App open is disabled"), 1);
    EXPECT_EQ(interstitial.FailedToShow, 1);
    EXPECT_EQ(appOpen.FailedToShow, 1);
    bool watched = false;
    // The aborted callback may be null.
    Glimmon::RewardedVideo().Show([&] { watched = true; }, nullptr, std::nullopt);
    EXPECT_TRUE(watched);
}

TEST_F(AdControllersTest, AFullScreenAdHidesAShowingBannerUntilItCloses) {
    StartAds();
    auto& banner = Glimmon::Banner();
    ASSERT_TRUE(banner.IsShowing());
    int hidden = 0;
    banner.Hidden().Subscribe([&] { ++hidden; });
    Glimmon::Interstitial().Show(std::nullopt);
    EXPECT_EQ(hidden, 1);
    // The interstitial has already closed inside Show, so the banner is back; the Hidden count is
    // what proves that it was away.
    EXPECT_TRUE(banner.IsShowing());
    EXPECT_TRUE(Glimmon::Interstitial().WillHideBannerOnShown());

    // A banner that the game itself has hidden must not be brought back when the next full-screen
    // ad closes.
    banner.Hide();
    Glimmon::RewardedVideo().Show(std::nullopt);
    EXPECT_FALSE(banner.IsShowing());
    // The app-open ad leaves the banner alone.
    banner.Show(std::nullopt);
    Glimmon::AppOpen().Load();
    Glimmon::AppOpen().Show(std::nullopt);
    EXPECT_TRUE(banner.IsShowing());
}

TEST_F(AdControllersTest, PartialScreenRefusalsSayWhy) {
    StartAds();
    auto& banner = Glimmon::Banner();
    // The banner has been showing since the start, so this Show is refused. Of the two Hides and
    // the two Destroys the first works and the second is refused, which gives one line of each
    // kind.
    banner.Show(std::nullopt);
    banner.Hide();
    banner.Hide();
    banner.Destroy();
    banner.Destroy();
    for (const char* line :
         {"Banner is already showing", "Banner is already hidden", "Banner is already destroyed"})
        EXPECT_EQ(Count("Glimmon", line), 1) << line;
    // An MREC that was never shown counts as hidden.
    Glimmon::Mrec().Hide();
    EXPECT_EQ(Count("Glimmon", "Mrec is already hidden"), 1);
}

TEST_F(AdControllersTest, ImpressionsAreCountedForBannerInterstitialAndRewardedOnly) {
    DummyConfig()->ImpressionRevenue = 0.001;
    StartAds();  // the banner shows once after its load
    int mrecRevenue = 0;
    Glimmon::Mrec().RevenueDataObtained().Subscribe(
        [&](const IAd::Record&, const IAd::RevenueRecord& revenue) {
            // A revenue of 0.001 for one impression gives an Ecpm of 100, a factor of 100,000.
            EXPECT_DOUBLE_EQ(revenue->Ecpm(), 100);
            ++mrecRevenue;
        });
    Glimmon::Mrec().Load();
    Glimmon::Mrec().Show(std::nullopt);
    Glimmon::Interstitial().Show(std::nullopt);  // hides and shows the banner again
    // Two shows in a row work because each close reloads at once.
    Glimmon::RewardedVideo().Show(std::nullopt);
    Glimmon::RewardedVideo().Show(std::nullopt);
    auto& store = Glimmon::Store();
    // After its load, and again after each full-screen ad that hid it.
    EXPECT_EQ(store.Get<std::int32_t>("BannerImpressionCount"), 4);
    EXPECT_EQ(store.Get<std::int32_t>("InterstitialImpressionCount"), 1);
    EXPECT_EQ(store.Get<std::int32_t>("RewardedImpressionCount"), 2);
    EXPECT_EQ(mrecRevenue, 1);
}

TEST(LoadRetryTest, TheBackOffDoublesUpToSixtyFourSeconds) {
    // The delay is 2 to the power of the attempt, held at 64 from attempt 6 on. The controllers
    // count a failure before they wait, so their first wait is the 2 s of attempt 1, not the 1 s
    // of attempt 0.
    const std::vector<double> expected{1, 2, 4, 8, 16, 32, 64, 64, 64};
    for (int attempt = 0; attempt < static_cast<int>(expected.size()); ++attempt)
        EXPECT_EQ(internal::LoadRetry::DelaySeconds(attempt), expected[attempt]) << attempt;
}

}  // namespace
}  // namespace ads::test
