/*
 * Checks how a single interstitial, rewarded or app-open unit turns SDK callbacks into its own
 * events, records and state. EventLog subscribes to an ad before the test acts, so that a whole
 * run can be compared as one ordered list of names. The usual path is Initialize, Load, Run, Show
 * and Run again, since the answers arrive only as the virtual clock advances. The base fixture
 * switches Amazon off, which lets a load reach the SDK at once; UnitPrebidTest switches it on
 * again to check loads that first wait for a bid.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "ads/applovin/ApplovinAppOpenAd.h"
#include "ads/applovin/UnitInterstitialAd.h"
#include "ads/applovin/UnitRewardedVideoAd.h"
#include "tests/ads/applovin/ApplovinFixture.h"

namespace ads::test {
namespace {

// Writes down, in order, which events an ad raised.
struct EventLog {
    std::vector<std::string> Names;
    // Holds the records as they were raised; an entry is null when the failure had no load behind
    // it.
    std::vector<IAd::Record> ErrorRecords;
    std::vector<IAd::ErrorRecord> Errors;
    std::vector<bool> Closes;

    // The handlers capture this, so the log must stay in place for as long as the ad can raise
    // events.
    explicit EventLog(IAdFullScreen& ad) {
        ad.LoadedStatusChanged().Subscribe([this] { Names.push_back("LoadedStatusChanged"); });
        ad.Loaded().Subscribe([this] { Names.push_back("Loaded"); });
        ad.FailedToLoad().Subscribe([this] { Names.push_back("FailedToLoad"); });
        ad.AdDataObtained().Subscribe([this](IAd::Record) { Names.push_back("AdDataObtained"); });
        ad.ErrorDataObtained().Subscribe([this](IAd::Record record, IAd::ErrorRecord error) {
            Names.push_back("ErrorDataObtained");
            ErrorRecords.push_back(record);
            Errors.push_back(error);
        });
        ad.Shown().Subscribe([this](IAd::Record) { Names.push_back("Shown"); });
        ad.FailedToShow().Subscribe([this] { Names.push_back("FailedToShow"); });
        ad.RevenueDataObtained().Subscribe(
            [this](IAd::Record, IAd::RevenueRecord) { Names.push_back("Revenue"); });
        ad.Closed().Subscribe([this](bool watched) {
            Names.push_back("Closed");
            Closes.push_back(watched);
        });
    }
};

using Names = std::vector<std::string>;

class UnitFullScreenAdTest : public ApplovinFixture {
protected:
    // The units listed here fail to fill, withhold the reward or fail to display. Other ids, such
    // as inter and generous, need no entry to load and show.
    UnitFullScreenAdTest()
        : ApplovinFixture({{"sdk",
                            {{"max",
                              {{"units",
                                {{"empty", {{"fillRate", 0}, {"errorCode", 204}}},
                                 {"offline", {{"fillRate", 0}, {"errorCode", -1009}}},
                                 {"stingy", {{"rewardGranted", false}}},
                                 {"broken", {{"displayFails", true}, {"displayErrorCode", -23}}}}}}},
                             {"amazon", {{"slots", {{"silent-slot", {{"answers", false}}}}}}}}}}) {
        ServiceConfig().AmazonAdapterEnabled = false;
        StartSdk();
    }
};

TEST_F(UnitFullScreenAdTest, LoadRaisesLoadedBeforeTheFilledRecord) {
    // The id is trimmed, as the record's Id shows after the load.
    UnitInterstitialAd ad(" inter ");
    EventLog log(ad);
    ad.Initialize();
    ad.Load();
    EXPECT_EQ(ad.Data()->Format, "INTER");
    EXPECT_EQ(ad.Data()->MediationSource, "AppLovin");
    ad.Load();  // while loading: nothing
    Run(1.1);
    // A success raises LoadedStatusChanged on both sides of Loaded, whereas a failed load raises
    // it once. AdDataObtained comes last, so a Loaded listener runs before the filled record is
    // announced.
    EXPECT_EQ(log.Names, (Names{"LoadedStatusChanged", "Loaded", "LoadedStatusChanged", "AdDataObtained"}));
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(ad.Data()->Id, "inter");
    EXPECT_EQ(ad.Data()->Country, "TR");
    EXPECT_DOUBLE_EQ(ad.Revenue(), 0.001);
    ad.Load();  // while loaded: nothing
    Run(1.1);
    EXPECT_EQ(Calls("LoadInterstitial"), 1);
}

TEST_F(UnitFullScreenAdTest, LoadFailureCarriesTheSignedErrorCode) {
    for (const auto& [id, reason] : {std::pair{"empty", "204"}, std::pair{"offline", "-1009"}}) {
        SCOPED_TRACE(id);
        UnitRewardedVideoAd ad(id);
        EventLog log(ad);
        ad.Initialize();
        ad.Load();
        Run(1.1);
        EXPECT_EQ(log.Names, (Names{"LoadedStatusChanged", "FailedToLoad", "ErrorDataObtained"}));
        ASSERT_EQ(log.Errors.size(), 1u);
        // The SDK's code becomes text with its sign kept: 204 is reported as "204" and -1009 as
        // "-1009".
        EXPECT_EQ(log.Errors[0]->Reason, reason);
        EXPECT_EQ(log.Errors[0]->OpType, AdOpError::Load);
        EXPECT_EQ(ad.Revenue(), 0);
        EXPECT_FALSE(ad.IsLoading());
    }
}

// A listener may start the next load from inside FailedToLoad; the failure still reports, and
// stamps, the records of the load that failed, and leaves the new load's own.
TEST_F(UnitFullScreenAdTest, AFailureKeepsItsRecordsWhenTheNextLoadBeginsInside) {
    UnitRewardedVideoAd ad("empty");
    EventLog log(ad);
    ad.Initialize();
    ad.Load();
    // A Record is a shared pointer, so this keeps the first load's record alive, and the
    // comparisons below test identity, not content.
    const IAd::Record failed = ad.Data();
    bool reloaded = false;
    ad.FailedToLoad().Subscribe([&] {
        // exchange returns the old value: the first failure sees false and loads again, the second
        // sees true and stops. Without it each failure of this unit would start another load.
        if (!std::exchange(reloaded, true)) ad.Load();
    });
    Run(1.1);
    ASSERT_TRUE(reloaded);
    ASSERT_EQ(log.ErrorRecords.size(), 1u);
    EXPECT_EQ(log.ErrorRecords[0], failed);
    // A default TimePoint means the end was not stamped. The stamp has to land on the old record
    // although ad.Data() already points at the new one.
    EXPECT_NE(failed->EndLoadingTime, IAd::Record::element_type::TimePoint{});
    EXPECT_NE(ad.Data(), failed);
    EXPECT_NE(ad.ErrorData(), log.Errors[0]);
    EXPECT_FALSE(ad.ErrorData()->Reason.has_value());
    EXPECT_EQ(Calls("LoadRewardedAd"), 2);
}

TEST_F(UnitFullScreenAdTest, RewardedCloseTellsWhetherTheRewardCame) {
    for (const auto& [id, watched] : {std::pair{"generous", true}, std::pair{"stingy", false}}) {
        SCOPED_TRACE(id);
        UnitRewardedVideoAd ad(id);
        EventLog log(ad);
        ad.Initialize();
        ad.Load();
        Run(1.1);
        ad.Show("victory");
        // Show only passes the request on; the ad counts as showing once the SDK reports the
        // display, which needs the clock to run.
        EXPECT_FALSE(ad.IsShowing());
        Run(0.1);
        EXPECT_TRUE(ad.IsShowing());
        Run(1.1);
        EXPECT_EQ(log.Closes, std::vector<bool>{watched});
        EXPECT_FALSE(ad.IsShowing());
    }
}

TEST_F(UnitFullScreenAdTest, DisplayFailureRaisesNoClose) {
    UnitInterstitialAd ad("broken");
    EventLog log(ad);
    ad.Initialize();
    ad.Load();
    Run(1.1);
    ad.Show(std::nullopt);
    Run(1.5);
    EXPECT_EQ(log.Names.back(), "ErrorDataObtained");
    // With no Closed after a failed display, code that waits for the end of a show has to listen
    // for FailedToShow as well.
    EXPECT_TRUE(std::find(log.Names.begin(), log.Names.end(), "Closed") == log.Names.end());
    EXPECT_EQ(log.Errors.back()->OpType, AdOpError::Display);
    EXPECT_EQ(log.Errors.back()->Reason, "-23");
}

TEST_F(UnitFullScreenAdTest, ShowBeforeAnyLoadReachesTheSdkAndFailsWithoutARecord) {
    UnitInterstitialAd ad("never-loaded");
    EventLog log(ad);
    ad.Initialize();
    ad.Show("menu");
    Run(0.2);
    EXPECT_EQ(Calls("ShowInterstitial never-loaded menu"), 1);
    EXPECT_EQ(log.Names, (Names{"FailedToShow", "ErrorDataObtained"}));
    // Records are created by loads, so with none before the show the error goes up with a null
    // record. Listeners have to allow for that.
    EXPECT_EQ(log.ErrorRecords[0], nullptr);
    EXPECT_EQ(log.Errors[0]->Reason, std::to_string(sdk::MaxErrorInfo::AD_NOT_READY));
}

TEST_F(UnitFullScreenAdTest, ShowHandsTheDeviceCustomDataInItsOrder) {
    UnitInterstitialAd ad("inter");
    ad.Initialize();
    ad.Load();
    Run(1.1);
    ad.Show("level_end");
    const auto calls = Max().Calls();
    const auto show =
        std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.rfind("ShowInterstitial", 0) == 0; });
    ASSERT_NE(show, calls.end());
    // ordered_json keeps the keys as they were written. Plain json would sort them, and since the
    // expected order is also alphabetical, a wrong order would then pass unnoticed.
    const auto json = nlohmann::ordered_json::parse(show->substr(show->find('{')));
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (Names{"app_version", "device_model", "os_version"}));
}

// Both units are initialised on the same SDK and told apart by the id in the callback, so the
// first one's load must leave no trace in the second one's log.
TEST_F(UnitFullScreenAdTest, CallbacksOfAnotherUnitChangeNothing) {
    UnitInterstitialAd first("first");
    UnitInterstitialAd second("second");
    EventLog log(second);
    first.Initialize();
    second.Initialize();
    first.Load();
    Run(1.1);
    EXPECT_TRUE(first.IsLoaded());
    EXPECT_TRUE(log.Names.empty());
}

TEST_F(UnitFullScreenAdTest, AppOpenTakesEveryAppOpenCallbackAndClosesWatched) {
    ServiceConfig()._androidAppOpenAdUnitID = "app-open";
    auto& ad = *Service().AppOpen();
    EventLog log(ad);
    ad.Initialize();
    ad.Load();
    Run(1.1);
    ad.Show("splash");
    Run(1.2);
    // A callback naming another unit is taken as the app-open ad's.
    Max().AppOpen().OnAdClickedEvent.Raise("elsewhere", sdk::MaxAdInfo{});
    Run(0.1);
    EXPECT_EQ(log.Names, (Names{"LoadedStatusChanged", "Loaded", "LoadedStatusChanged", "AdDataObtained",
                                "Shown", "Revenue", "Closed"}));
    // An app-open ad has no reward to wait for, so its close reports watched as true.
    EXPECT_EQ(log.Closes, std::vector<bool>{true});
    EXPECT_EQ(ad.Data()->Format, "APPOPEN");
}

class UnitPrebidTest : public UnitFullScreenAdTest {
protected:
    // The base constructor has already started the SDK with Amazon off. These settings follow it,
    // but come before a test builds its ads.
    UnitPrebidTest() {
        ServiceConfig().AmazonAdapterEnabled = true;
        ServiceConfig()._androidInterstitialAdUnitID = "inter";
        ServiceConfig()._amazonAndroidInterstitialId = "inter-slot";
    }
};

// Only the configured default unit has a slot to bid for. Its first load waits for the bid and
// then goes to the SDK, all within 1.4 s; its second load goes without a new bid, which leaves two
// SDK loads against one Amazon request.
TEST_F(UnitPrebidTest, DefaultInterstitialPrebidsOnItsFirstLoadOnly) {
    UnitInterstitialAd ad("inter");
    UnitInterstitialAd other("other");
    ad.Initialize();
    other.Initialize();
    ad.Load();
    other.Load();
    Run(0.1);
    EXPECT_EQ(Calls("LoadInterstitial inter"), 0);  // waits for the bid
    Run(1.3);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(Max().LocalExtraParameters("INTER", "inter").count("amazon_ad_response"), 1u);
    ad.Show(std::nullopt);
    Run(1.2);
    ad.Load();
    Run(1.1);
    EXPECT_EQ(Calls("LoadInterstitial inter"), 2);
    EXPECT_EQ(AmazonCalls("LoadAd video inter-slot"), 1);
    EXPECT_EQ(AmazonCalls("LoadAd video"), 1);  // the other unit never bids
}

// A bid that never answers is dropped after 3 s and the load goes on without it.
TEST_F(UnitPrebidTest, SilentPrebidIsDroppedAfterItsTimeLimit) {
    ServiceConfig()._amazonAndroidRewardedVideoId = "silent-slot";
    UnitRewardedVideoAd ad("rv");
    ad.Initialize();
    ad.Load();
    // 2.9 s is just short of the limit: nothing has reached the SDK, yet the ad already counts as
    // loading. At 3.1 s the load has gone out with no extra parameters, and it needs its own time
    // to finish.
    Run(2.9);
    EXPECT_EQ(Calls("LoadRewardedAd rv"), 0);
    EXPECT_TRUE(ad.IsLoading());
    Run(0.2);
    EXPECT_EQ(Calls("LoadRewardedAd rv"), 1);
    EXPECT_TRUE(Max().LocalExtraParameters("REWARDED", "rv").empty());
    EXPECT_TRUE(Logged("did not answer in time", engine::LogType::Warning));
    Run(1.1);
    EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(UnitPrebidTest, HeldLoadsRunOnceOnRelease) {
    // This is not the configured default id, so no bid stands in between and the release reaches
    // the SDK within UnblockLoad itself.
    UnitInterstitialAd ad("held");
    ad.Initialize();
    ad.BlockLoad();
    ad.Load();
    ad.Load();
    Run(1.1);
    EXPECT_EQ(Calls("LoadInterstitial held"), 0);
    // The first release runs the two held loads as one; the second has nothing left to run.
    ad.UnblockLoad();
    ad.UnblockLoad();
    EXPECT_EQ(Calls("LoadInterstitial held"), 1);
}

}  // namespace
}  // namespace ads::test
