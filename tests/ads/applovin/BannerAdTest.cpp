#include <gtest/gtest.h>

#include <limits>

#include "ads/applovin/BusinessBannerAd.h"
#include "ads/applovin/MultipleBannerAd.h"
#include "ads/applovin/UnitBannerAd.h"
#include "ads/glimmon/BannerAd.h"
#include "tests/ads/applovin/ApplovinFixture.h"

namespace ads::test {
namespace {

TEST(UnitBannerWidthTest, AdMobBannersKeepAMargin) {
    const std::tuple<const char*, float, float> rows[] = {
        {"Google AdMob", 360, 342},  {"google admob", 300, 320}, {"GOOGLE ADMOB", 800, 780},
        {"Google AdMob", 1000, 950}, {"AppLovin", 360, 360},
    };
    for (const auto& [network, screen, width] : rows)
        EXPECT_FLOAT_EQ(UnitBannerAd::WidthFor(network, screen), width);
}

class BannerAdTest : public ApplovinFixture {
protected:
    BannerAdTest()
        : ApplovinFixture({{"sdk",
                            {{"max",
                              {{"units",
                                {{"fast", {{"revenue", 0.001}, {"latencySeconds", 1}}},
                                 {"slow-fast", {{"revenue", 0.001}, {"latencySeconds", 8}}},
                                 {"main", {{"revenue", 0.002}, {"latencySeconds", 1}}},
                                 {"a", {{"revenue", 0.002}}},
                                 {"b", {{"revenue", 0.001}}}}}}}}}}) {
        auto& config = ServiceConfig();
        config._maxSdkKey = "key";
        config.AmazonAdapterEnabled = false;
        config._androidBannerAdUnitID = "main";
        config.androidFastBannerAdUnitId = "fast";
        config._androidRewardedVideoAdUnitID = "rv";
        config._androidInterstitialAdUnitID = "inter";
    }

    // The facade over this service, started.
    void StartAds() {
        Service().RegisterToModule();
        Glimmon::Instance().Initialize();
        Run(0.3);
    }
};

TEST_F(BannerAdTest, FastBannerHoldsTheOtherFormatsUntilItIsShown) {
    StartAds();
    EXPECT_EQ(Calls("CreateBanner fast"), 1);
    EXPECT_EQ(Calls("CreateBanner main"), 0);
    EXPECT_EQ(Calls("LoadInterstitial"), 0);
    EXPECT_EQ(Calls("LoadRewardedAd"), 0);
    Run(1.1);  // loaded, shown by the facade: the held loads run and the multiple-unit banner takes over
    EXPECT_EQ(Calls("LoadInterstitial inter"), 1);
    EXPECT_EQ(Calls("LoadRewardedAd rv"), 1);
    EXPECT_EQ(Calls("CreateBanner main"), 1);
    auto& banner = dynamic_cast<BusinessBannerAd&>(*Service().Banner());
    EXPECT_EQ(&banner.Current(), &banner.Multi());
    EXPECT_TRUE(Glimmon::Banner().IsShowing());
}

TEST_F(BannerAdTest, FastBannerTimeoutReleasesTheHeldFormats) {
    ServiceConfig().androidFastBannerAdUnitId = "slow-fast";
    StartAds();
    Run(4.4);
    EXPECT_EQ(Calls("LoadRewardedAd"), 0);
    Run(0.5);
    EXPECT_EQ(Calls("LoadRewardedAd rv"), 1);
    EXPECT_EQ(Calls("CreateBanner main"), 1);
    Run(3);  // the set's first load shows the set's selection, the fast unit
    EXPECT_TRUE(Glimmon::Banner().IsShowing());
}

// The no-ads switch during the fast phase ends it: the rewarded load goes on at once, and no
// banner is shown or loaded afterwards.
TEST_F(BannerAdTest, DestroyDuringTheFastPhaseReleasesAndShowsNothing) {
    ServiceConfig().androidFastBannerAdUnitId = "slow-fast";
    StartAds();
    Run(1);
    Glimmon::SetNoAdsActive();
    EXPECT_EQ(Calls("LoadRewardedAd rv"), 1);
    Run(10);
    EXPECT_EQ(Calls("ShowBanner"), 0);
    EXPECT_EQ(Calls("CreateBanner main"), 0);
    EXPECT_EQ(Calls("CreateBanner"), 1);
}

TEST_F(BannerAdTest, WithoutFastBannerNothingIsHeld) {
    ServiceConfig().androidFastBannerAdUnitId = "  ";
    StartAds();
    EXPECT_EQ(Calls("CreateBanner main"), 1);
    EXPECT_EQ(Calls("LoadRewardedAd rv"), 1);
}

TEST_F(BannerAdTest, PollsMoveTheShownBannerByRevenueAndForceSwitch) {
    StartSdk();
    MultipleBannerAd set({"a", " b", "a"}, {});
    ASSERT_EQ(set.Units().size(), 2u);
    set.Initialize();
    set.Load();
    Run(1.1);
    set.Show("home");
    Run(5);  // first poll: "a" is best and was just shown
    EXPECT_EQ(set.Selected()->BannerUnitId, "a");
    Run(20);  // "a" shown for the interval: the least recently shown "b" comes up
    EXPECT_EQ(set.Selected()->BannerUnitId, "b");
    EXPECT_TRUE(set.Selected()->IsShowing());
    EXPECT_FALSE(set.Units()[0]->IsShowing());
    Run(10);  // "a" is still best by revenue and is shown again at once
    EXPECT_EQ(set.Selected()->BannerUnitId, "a");
    EXPECT_EQ(Calls("SetBannerPlacement b home"), 1);
}

TEST_F(BannerAdTest, APollPassesOverAMeaninglessRevenue) {
    StartSdk();
    MultipleBannerAd set({"b", "a"}, {});
    set.Initialize();
    set.Load();
    Run(1.1);
    sdk::MaxAdInfo info;
    info.AdUnitIdentifier = "b";
    info.Revenue = std::numeric_limits<double>::quiet_NaN();
    Max().Banner().OnAdLoadedEvent.Raise("b", info);
    Run(0.1);
    set.Show("home");
    Run(5);  // the first poll
    EXPECT_EQ(set.Selected()->BannerUnitId, "a");
}

}  // namespace
}  // namespace ads::test
