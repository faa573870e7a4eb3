/*
 * Checks how AdManager turns facade events into a ready status per ad format, and how that status,
 * the no-ads setting and the network decide what becomes of show and load requests. Results are
 * read back through Status(), Requests(), the callers' callbacks and the event log. Most tests
 * raise facade events by hand on an unstarted module; the two that need an ad really on screen
 * start a simulated service instead. Status, pending requests and log entries carry over from step
 * to step within a test, so the order of its steps matters.
 */
#include "game/integrations/ads/AdManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "ads/glimmon/AppOpenAd.h"
#include "ads/glimmon/BannerAd.h"
#include "ads/glimmon/Glimmon.h"
#include "ads/glimmon/InterstitialAd.h"
#include "ads/glimmon/RewardedVideoAd.h"
#include "game/flow/PlayerData.h"
#include "tests/ads/glimmon/LateService.h"
#include "tests/game/integrations/IntegrationsFixture.h"

namespace game::test {
namespace {

using ads::Glimmon;

// The facade's events are raised directly: the table reacts to events, whoever raises them.
// The module is not started, so every show the table passes on is refused by the facade with
// FailedToShow, as an unready facade does.
class AdManagerTest : public IntegrationsFixture {
protected:
    AdManagerTest() {
        MakeTallyon();
        Manager = AdManager::Instance();
        Manager->Initialize();
    }

    AdManager* Manager = nullptr;
};

// One manager runs through the rows in order, so an expected status may be the one an earlier row
// left. A failed load sets banner and rewarded to false but interstitial and app-open to true; for
// interstitials this lets a later show request still reach the facade.
TEST_F(AdManagerTest, FacadeEventsSetTheTableAndReportTheirEvents) {
    struct Case {
        const char* Name;
        std::function<void()> Raise;
        AdType Type;
        bool Status;
        const char* Event;  // none: nullptr
    };
    const Case cases[] = {
        {"banner loaded", [] { Glimmon::Banner().Loaded().Raise(); }, AdType::Banner, true, nullptr},
        {"banner clicked", [] { Glimmon::Banner().Clicked().Raise(); }, AdType::Banner, true, "Banner_Click"},
        {"banner load failed", [] { Glimmon::Banner().FailedToLoad().Raise(); }, AdType::Banner, false,
         "Banner_Show_Fail"},
        {"interstitial load failed", [] { Glimmon::Interstitial().FailedToLoad().Raise(); },
         AdType::Interstitial, true, "Interstitial_Sdk_Fail"},
        {"interstitial shown", [] { Glimmon::Interstitial().Shown().Raise(nullptr); }, AdType::Interstitial,
         true, "Interstitial_Show"},
        {"interstitial closed", [] { Glimmon::Interstitial().Closed().Raise(true); }, AdType::Interstitial,
         false, nullptr},
        {"rewarded loaded", [] { Glimmon::RewardedVideo().Loaded().Raise(); }, AdType::Rewarded, true,
         nullptr},
        {"rewarded clicked", [] { Glimmon::RewardedVideo().Clicked().Raise(); }, AdType::Rewarded, true,
         "Rewarded_Click"},
        {"rewarded closed", [] { Glimmon::RewardedVideo().Closed().Raise(true); }, AdType::Rewarded, false,
         nullptr},
        {"rewarded load failed", [] { Glimmon::RewardedVideo().FailedToLoad().Raise(); }, AdType::Rewarded,
         false, "Rewarded_Sdk_Fail"},
        {"app open load failed", [] { Glimmon::AppOpen().FailedToLoad().Raise(); }, AdType::AppOpen, true,
         "AppOpen_Sdk_Fail"},
        {"app open clicked", [] { Glimmon::AppOpen().Clicked().Raise(); }, AdType::AppOpen, true,
         "AppOpen_Click"},
        {"app open show failed", [] { Glimmon::AppOpen().FailedToShow().Raise(); }, AdType::AppOpen, false,
         "AppOpen_Show_Fail"},
    };
    for (const auto& c : cases) {
        // The log keeps growing across rows, so each row is judged by the difference: one more
        // event, or none for nullptr.
        const auto before = FirebaseEvents().size();
        c.Raise();
        EXPECT_EQ(Manager->Status(c.Type), c.Status) << c.Name;
        const auto events = FirebaseEvents();
        if (c.Event) {
            ASSERT_EQ(events.size(), before + 1) << c.Name;
            EXPECT_EQ(events.back(), c.Event) << c.Name;
        } else {
            EXPECT_EQ(events.size(), before) << c.Name;
        }
    }
}

TEST_F(AdManagerTest, AnInterstitialThatFailedToLoadStillGoesToTheFacadeWhichAnswersFalse) {
    Glimmon::Interstitial().FailedToLoad().Raise();
    std::vector<bool> answers;
    Manager->ShowInterstitial([&](bool shown) { answers.push_back(shown); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The failed load had left this true; the facade's refusal clears it.
    EXPECT_FALSE(Manager->Status(AdType::Interstitial));
    EXPECT_EQ(FirebaseEvents(),
              (std::vector<std::string>{"Interstitial_Sdk_Fail", "Interstitial_Show_fail"}));
}

TEST_F(AdManagerTest, ASecondInterstitialRequestWhileOneIsShowingLeavesNoCallerUnanswered) {
    // The simulated service shows and closes inside the show; the second request comes while
    // the first interstitial is on screen.
    InstantLoads();
    StartAds();
    Wait(1);
    ASSERT_TRUE(Glimmon::Interstitial().IsLoaded());
    ASSERT_TRUE(Manager->Status(AdType::Interstitial));
    std::vector<std::string> answers;
    // Declared ahead of its assignment because the handler captures it by reference to remove
    // itself. It does so before asking again, as another Shown raised inside that request would
    // otherwise re-enter the handler.
    kernel::Subscription second;
    second = Glimmon::Interstitial().Shown().Subscribe([&](ads::IAd::Record) {
        Glimmon::Interstitial().Shown().Unsubscribe(second);
        Manager->ShowInterstitial(
            [&](bool shown) { answers.push_back(shown ? "second shown" : "second not"); });
    });
    Manager->ShowInterstitial([&](bool shown) { answers.push_back(shown ? "first shown" : "first not"); });
    EXPECT_EQ(answers, (std::vector<std::string>{"first shown", "second shown"}));
}

// The failed load marks rewarded as not ready, so the manager ends the request without a show.
// Rewarded_Sdk_Fail is already in the log, hence the look at the last name alone.
TEST_F(AdManagerTest, ARewardedRequestWithoutALoadedAdOnlyDismisses) {
    Glimmon::RewardedVideo().FailedToLoad().Raise();
    std::vector<std::string> calls;
    Manager->ShowRewardedVideo([&] { calls.push_back("grant"); }, [&] { calls.push_back("dismiss"); });
    EXPECT_EQ(calls, std::vector<std::string>{"dismiss"});
    EXPECT_EQ(FirebaseEvents().back(), "Rewarded_Ready_Fail");
}

TEST_F(AdManagerTest, InterstitialLoadsFollowTheSwitchThePendingRequestAndTheNetwork) {
    AppSettings::InterstitialAdEnabled = true;
    // With the switch on, requests pile up without a check for a pending one: three calls give
    // three entries.
    for (int i = 0; i < 3; ++i) Manager->LoadInterstitial();
    EXPECT_EQ(Manager->Requests().size(), 3u);

    Glimmon::Interstitial().Closed().Raise(true);
    Glimmon::Interstitial().Closed().Raise(true);
    Glimmon::Interstitial().Closed().Raise(true);
    AppSettings::InterstitialAdEnabled = false;
    // The three closes have emptied the list. With the switch off, a request is added only when
    // none is pending, so the first call adds one and the other two add nothing.
    for (int i = 0; i < 3; ++i) Manager->LoadInterstitial();
    EXPECT_EQ(Manager->Requests().size(), 1u);

    Glimmon::Interstitial().Closed().Raise(true);
    SetAppState(AppState::OFFLINE);
    // The close has emptied the list again, so it is the network state that keeps this request
    // out.
    Manager->LoadInterstitial();
    EXPECT_TRUE(Manager->Requests().empty());
}

TEST_F(AdManagerTest, TheStoredNoAdsSettingStopsBannerAndInterstitialButNotRewarded) {
    PlayerData::SetNoAds(true);
    // Both formats report a load, so the false answer and the empty log below come from the stored
    // setting and not from a missing ad.
    Glimmon::Banner().Loaded().Raise();
    Glimmon::Interstitial().Loaded().Raise();
    Manager->ShowBanner();
    Manager->LoadInterstitial();
    std::vector<bool> answers;
    Manager->ShowInterstitial([&](bool shown) { answers.push_back(shown); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(Manager->Requests().empty());
    EXPECT_TRUE(FirebaseEvents().empty());

    // Marks rewarded as ready, so the request passes the manager and fails in the facade:
    // Rewarded_Show_Fail, not Rewarded_Ready_Fail.
    Glimmon::RewardedVideo().Loaded().Raise();
    std::vector<std::string> calls;
    Manager->ShowRewardedVideo([&] { calls.push_back("grant"); }, [&] { calls.push_back("dismiss"); });
    // The unstarted facade cannot show: its own dismiss and failure come back.
    EXPECT_EQ(calls, std::vector<std::string>{"dismiss"});
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{"Rewarded_Show_Fail"});
}

TEST_F(AdManagerTest, RevenueGoesOutAtTheNextDrainWithHighValueEventsOnlyInsideTheBounds) {
    struct Case {
        double Ecpm;
        bool HighValue;
    };
    // Both bounds are exclusive: 1000 and 250000 stay out, 1000.5 and 249999 are in. The logged
    // revenue is the eCPM divided by 100000, so 1000 gives 0.01.
    for (const Case c : {Case{1000, false}, Case{1000.5, true}, Case{249999, true}, Case{250000, false}}) {
        auto record = std::make_shared<ads::AdDTO>();
        record->Source = "NetA";
        record->Id = "unit-1";
        record->Tag = "level_end";
        record->MediationSource = "Dummy";
        auto revenue = std::make_shared<ads::AdRevenueDTO>();
        revenue->SetEcpm(c.Ecpm);
        const auto before = Events().size();
        Glimmon::Interstitial().RevenueDataObtained().Raise(record, revenue);
        // Raising the event writes nothing yet; the report appears in the log with the frame that
        // follows.
        EXPECT_EQ(Events().size(), before) << "reported before the drain";
        Frame();
        const auto events = Events();
        // Each record gives two entries, the ad revenue and the impression. A high-value one adds
        // the token event and the named event behind them, which fixes the offsets used below.
        ASSERT_EQ(events.size(), before + (c.HighValue ? 4 : 2)) << c.Ecpm;
        const auto& adjust = events[before];
        EXPECT_EQ(adjust["kind"], "adRevenue");
        EXPECT_EQ(adjust["source"], "applovin_max_sdk");
        EXPECT_EQ(adjust["network"], "NetA");
        EXPECT_DOUBLE_EQ(adjust["revenue"].get<double>(), c.Ecpm / 100000);
        const auto& impression = events[before + 1];
        EXPECT_EQ(impression["name"], "ad_impression");
        // Parameters are logged as [key, value] arrays, and a braced list of two strings builds
        // such an array, not an object. ad_format carries the record's Tag.
        EXPECT_EQ(impression["params"][0], nlohmann::json({"ad_platform", "Dummy"}));
        EXPECT_EQ(impression["params"][3], nlohmann::json({"ad_format", "level_end"}));
        if (c.HighValue) {
            EXPECT_EQ(events[before + 2]["token"], AdManager::HIGH_VALUE_EVENT_TOKEN);
            EXPECT_EQ(events[before + 3]["name"], "ecpmgreaterthan10");
        }
    }
}

// A show with nothing loaded reports Banner_Fail, a different name from the Banner_Show_Fail of a
// failed load.
TEST_F(AdManagerTest, ABannerShowWithoutALoadedBannerReportsItsFailure) {
    Manager->ShowBanner();
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{"Banner_Fail"});
}

// A format with several units still has a loaded ad after one of them closes.
TEST_F(AdManagerTest, AfterACloseTheTableFollowsTheFormatsOtherLoadedUnits) {
    ads::test::LateService service;
    service.Start();
    struct Case {
        const char* Name;
        ads::test::LateFullScreenAd& Ad;
        AdType Type;
        std::function<void()> Show;
    };
    const Case cases[] = {
        {"rewarded", service.LateRewarded, AdType::Rewarded, [this] { Manager->ShowRewardedVideo({}, {}); }},
        {"interstitial", service.LateInterstitial, AdType::Interstitial,
         [this] { Manager->ShowInterstitial({}); }},
    };
    for (const auto& c : cases) {
        // The second pass starts with the ad that the first one left loaded; its expected false
        // shows that a further Fill does not stack another ad on top.
        for (const bool otherLoaded : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (otherLoaded ? " with another unit loaded" : " alone"));
            c.Ad.Fill();
            ASSERT_TRUE(Manager->Status(c.Type));
            const int shows = c.Ad.Shows;
            c.Show();
            ASSERT_EQ(c.Ad.Shows, shows + 1);
            c.Ad.Display();
            // The refill comes while the first ad is still on screen, so the close must look at
            // what is loaded and not simply set the status to false.
            if (otherLoaded) c.Ad.Fill();
            c.Ad.Close(true);
            EXPECT_EQ(Manager->Status(c.Type), otherLoaded);
        }
    }
}

}  // namespace
}  // namespace game::test
