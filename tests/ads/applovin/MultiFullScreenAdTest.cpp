#include <gtest/gtest.h>

#include <limits>

#include "ads/applovin/MultiInterstitialAd.h"
#include "ads/applovin/MultiRewardedVideoAd.h"
#include "tests/ads/applovin/ApplovinFixture.h"

namespace ads::test {
namespace {

nlohmann::json Unit(double revenue, double fill = 1, double latency = 1) {
    return {{"revenue", revenue}, {"fillRate", fill}, {"latencySeconds", latency}};
}

class MultiFullScreenAdTest : public ApplovinFixture {
protected:
    MultiFullScreenAdTest()
        : ApplovinFixture({{"sdk",
                            {{"max",
                              {{"units",
                                {{"hi", Unit(0.004)},
                                 {"lo", Unit(0.002)},
                                 {"eq-a", Unit(0.003)},
                                 {"eq-b", Unit(0.003)},
                                 {"dud", Unit(0.009, 0)},
                                 {"slow", Unit(0.004, 1, 5)},
                                 {"stuck", Unit(0.004, 1, 30)},
                                 {"gone", Unit(0.004, 0)}}}}}}}}) {
        ServiceConfig().AmazonAdapterEnabled = false;
        StartSdk();
    }
};

// Which unit a show goes to, by the revenue of each unit's last load and whether it loaded.
TEST_F(MultiFullScreenAdTest, ShowGoesToTheLoadedUnitWithTheHighestRevenue) {
    struct Row {
        std::vector<std::string> ids;
        std::string shown;
    };
    const Row rows[] = {
        {{"hi", "lo"}, "hi"},       {{"lo", "hi"}, "hi"},
        {{"eq-b", "eq-a"}, "eq-b"},  // equal revenue: the earlier unit
        {{"dud", "lo"}, "lo"},       // the richer unit did not load
        {{"dud", "gone"}, "dud"},    // none loaded: the previous choice, the first unit, is asked
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ids[0] + "," + row.ids[1]);
        MultiInterstitialAd set(row.ids);
        set.Initialize();
        Run(2.1);
        const int before = Calls("ShowInterstitial " + row.shown + " level");
        set.Show("level");
        EXPECT_EQ(set.Selected()->AdUnitId(), row.shown);
        EXPECT_EQ(Calls("ShowInterstitial " + row.shown + " level"), before + 1);
        Run(1.5);
    }
}

TEST_F(MultiFullScreenAdTest, FirstUnitLoadsAloneUntilItsResult) {
    MultiInterstitialAd set({"slow", "lo"});
    set.Initialize();
    Run(4.9);
    EXPECT_EQ(Calls("LoadInterstitial"), 1);
    EXPECT_EQ(Calls("LoadInterstitial slow"), 1);
    Run(0.2);
    EXPECT_EQ(Calls("LoadInterstitial lo"), 1);
    Run(6);  // the time limit, had it not been cancelled, would load nothing more
    EXPECT_EQ(Calls("LoadInterstitial"), 2);
}

TEST_F(MultiFullScreenAdTest, TimeLimitEndsTheFirstUnitPhase) {
    ServiceConfig()._androidFirstRewardedVideoTimeout = 10;
    MultiRewardedVideoAd set({"stuck", "lo"});
    int loaded = 0;
    set.Loaded().Subscribe([&] { ++loaded; });
    set.Initialize();
    Run(9.9);
    EXPECT_EQ(Calls("LoadRewardedAd lo"), 0);
    Run(0.2);
    EXPECT_EQ(Calls("LoadRewardedAd lo"), 1);
    Run(25);  // the first unit's late result does not continue again
    EXPECT_EQ(Calls("LoadRewardedAd"), 2);
    EXPECT_EQ(loaded, 2);
    EXPECT_TRUE(set.IsLoaded());
}

TEST_F(MultiFullScreenAdTest, WithoutTimeLimitOnlyTheFirstResultEndsThePhase) {
    ServiceConfig()._androidFirstInterstitialTimeout = 0;
    MultiInterstitialAd set({"stuck", "lo"});
    set.Initialize();
    Run(20);
    EXPECT_EQ(Calls("LoadInterstitial lo"), 0);
    set.Load();  // a load from outside asks every unit at once
    EXPECT_EQ(Calls("LoadInterstitial lo"), 1);
}

// The failure of the first unit starts every unit's load from within its report; the error
// still goes up with the failed load's own record, and the new load keeps its empty one.
TEST_F(MultiFullScreenAdTest, FailedFirstUnitReportsItsOwnRecords) {
    MultiInterstitialAd set({"gone", "lo"});
    IAd::Record failedRecord;
    IAd::ErrorRecord error;
    set.ErrorDataObtained().Subscribe([&](IAd::Record record, IAd::ErrorRecord e) {
        failedRecord = record;
        error = e;
    });
    set.Initialize();
    const IAd::Record firstLoad = set.Units()[0]->Data();
    Run(1.1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Reason, "204");
    EXPECT_EQ(failedRecord, firstLoad);
    EXPECT_EQ(Calls("LoadInterstitial gone"), 2);  // the continuation loaded it again
    EXPECT_NE(set.Units()[0]->Data(), firstLoad);
    EXPECT_FALSE(set.Units()[0]->ErrorData()->Reason.has_value());
}

TEST_F(MultiFullScreenAdTest, ChosenUnitGivesWayAfterTheForceSwitchInterval) {
    MultiInterstitialAd set({"hi", "lo"});
    set.Initialize();
    Run(2.1);
    set.Show(std::nullopt);
    Run(1.5);  // closed; the close reloads every unit
    Run(1.1);
    set.Show(std::nullopt);
    EXPECT_EQ(set.Selected()->AdUnitId(), "hi");
    Run(1.5);
    Run(60);
    set.Show(std::nullopt);
    EXPECT_EQ(set.Selected()->AdUnitId(), "lo");
    EXPECT_EQ(Calls("ShowInterstitial lo"), 1);
}

TEST_F(MultiFullScreenAdTest, ShownCarriesTheSelectedUnitsRecordAndCloseReloadsFirst) {
    MultiInterstitialAd set({"hi", "lo"});
    std::vector<std::string> order;
    IAd::Record shown;
    set.Shown().Subscribe([&](IAd::Record record) { shown = record; });
    set.Closed().Subscribe(
        [&](bool) { order.push_back("Closed:" + std::to_string(Calls("LoadInterstitial"))); });
    set.Initialize();
    Run(2.1);
    const IAd::Record selected = set.Units()[0]->Data();
    set.Show(std::nullopt);
    Run(1.5);
    EXPECT_EQ(shown, selected);
    EXPECT_EQ(order, std::vector<std::string>{"Closed:3"});  // hi reloaded before Closed
}

// A revenue that means nothing is dropped before the choice: its unit has none, and the unit
// with a real one is chosen.
TEST_F(MultiFullScreenAdTest, AMeaninglessRevenueNeverWinsTheChoice) {
    MultiInterstitialAd set({"eq-a", "lo"});
    set.Initialize();
    Run(2.1);
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -0.5}) {
        SCOPED_TRACE(bad);
        sdk::MaxAdInfo info;
        info.AdUnitIdentifier = "eq-a";
        info.Revenue = bad;
        Max().Interstitial().OnAdLoadedEvent.Raise("eq-a", info);
        Max().Interstitial().OnAdRevenuePaidEvent.Raise("eq-a", info);
        Run(0.1);
        EXPECT_EQ(set.Units()[0]->Revenue(), 0);
        EXPECT_EQ(set.Units()[0]->RevenueData()->Revenue(), 0);
        set.SelectAdByRevenue();
        EXPECT_EQ(set.Selected()->AdUnitId(), "lo");
        EXPECT_TRUE(Logged("Dropped the load revenue", engine::LogType::Warning));
        EXPECT_TRUE(Logged("Dropped the paid revenue", engine::LogType::Warning));
        Capture->Clear();
    }
}

}  // namespace
}  // namespace ads::test
