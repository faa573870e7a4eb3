#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "ads/glimmon/AppOpenAd.h"
#include "ads/glimmon/BannerAd.h"
#include "ads/glimmon/InterstitialAd.h"
#include "ads/glimmon/MrecAd.h"
#include "ads/glimmon/RewardedVideoAd.h"
#include "tests/ads/applovin/ApplovinFixture.h"

namespace ads::test {
namespace {

constexpr int MINUTES = 60;

// An hour of a bad day for the whole ad stack, on the virtual clock: every interstitial and
// app-open unit failing, banner and MREC fills flipping at random, answers slower than the
// first-ad and pre-bid limits, revenues of 0, NaN and far too much, a unit listed twice and a
// format without units. The game side keeps asking for shows throughout.
class HostileDayTest : public ApplovinFixture {
protected:
    HostileDayTest()
        : ApplovinFixture({{"sdk",
                            {{"max",
                              {{"defaults", {{"refreshSeconds", 15}}},
                               {"units",
                                {{"twin-banner", {{"fillRate", 0.5}, {"revenue", 1e12}}},
                                 {"dead-inter", {{"fillRate", 0}, {"latencySeconds", 40}}},
                                 {"dead-inter-2", {{"fillRate", 0}}},
                                 {"dead-appopen", {{"fillRate", 0}, {"latencySeconds", 12}}},
                                 {"zero-mrec", {{"fillRate", 0.5}, {"revenue", 0}}}}}}},
                             {"amazon", {{"defaults", {{"latencySeconds", 8}, {"fillRate", 0.5}}}}}}}}) {
        auto& config = ServiceConfig();
        config._maxSdkKey = "key";
        config._amazonAndroidAppId = "amazon-app";
        config._androidBannerAdUnitID = "twin-banner";
        config.androidFastBannerAdUnitId = " twin-banner";  // the same unit twice
        config._androidInterstitialAdUnitID = "dead-inter";
        config._androidFastInterstitialAdUnitId = "dead-inter-2";
        config._androidRewardedVideoAdUnitID = "";  // no units at all
        config._androidFastRewardedVideoAdUnitId = "";
        config._androidAppOpenAdUnitID = "dead-appopen";
        config._androidMrecAdUnitID = "zero-mrec";
        Config()->AutoLoadAppOpenAfterInit = true;
    }

    // SDK load requests so far, per format.
    std::map<std::string, int> Loads() {
        return {{"banner", Calls("CreateBanner")},
                {"interstitial", Calls("LoadInterstitial")},
                {"rewarded", Calls("LoadRewardedAd")},
                {"app open", Calls("LoadAppOpenAd")},
                {"mrec", Calls("CreateMRec")}};
    }
};

TEST_F(HostileDayTest, AnHourOfFailuresStaysWithinTheBackOffAndTheGameGoesOn) {
    Service().RegisterToModule();
    Glimmon::Instance().Initialize();
    Run(1);
    Glimmon::Mrec().Load();
    // Failures the flipping formats report after the first ten minutes.
    std::map<std::string, int> steadyFailures;
    int minute = 0;
    Glimmon::Banner().FailedToLoad().Subscribe([&] { steadyFailures["banner"] += minute >= 10; });
    Glimmon::Mrec().FailedToLoad().Subscribe([&] { steadyFailures["mrec"] += minute >= 10; });
    std::vector<std::map<std::string, int>> perMinute;
    std::vector<std::size_t> linesPerMinute;
    int answered = 0, asked = 0;
    auto previous = Loads();
    std::size_t previousLines = 0;
    for (minute = 0; minute < MINUTES; ++minute) {
        for (int second = 0; second < 60; second += 10) {
            Run(10, 0.1);
            // The game asks for ads all day; every request is answered.
            ++asked;
            Glimmon::RewardedVideo().Show([&] { ++answered; }, [&] { ++answered; }, "hostile");
            Glimmon::Interstitial().Show("hostile");
        }
        if (minute == 30) {
            // A meaningless revenue in the middle of the day.
            sdk::MaxAdInfo info;
            info.AdUnitIdentifier = "twin-banner";
            info.Revenue = std::numeric_limits<double>::quiet_NaN();
            Max().Banner().OnAdLoadedEvent.Raise("twin-banner", info);
            Max().Banner().OnAdRevenuePaidEvent.Raise("twin-banner", info);
        }
        const auto now = Loads();
        std::map<std::string, int> minuteLoads;
        for (const auto& [format, count] : now) minuteLoads[format] = count - previous[format];
        perMinute.push_back(minuteLoads);
        previous = now;
        const std::size_t lines = Capture->Entries().size();
        linesPerMinute.push_back(lines - previousLines);
        previousLines = lines;
    }
    EXPECT_EQ(answered, asked);

    // After the first ten minutes a format whose every unit fails waits 64 s between the steps of
    // its one chain, each step loading each unit once: at most one step in any minute. A format
    // whose fill flips starts its chain again after each success, but never loads without a
    // failure before it.
    struct Expect {
        int Units;
        bool Flipping;
    };
    const std::map<std::string, Expect> formats{{"banner", {1, true}},
                                                {"interstitial", {2, false}},
                                                {"rewarded", {0, false}},
                                                {"app open", {1, false}},
                                                {"mrec", {1, true}}};
    for (const auto& [format, expect] : formats) {
        int total = 0, worst = 0;
        for (int m = 10; m < MINUTES; ++m) {
            total += perMinute[m].at(format);
            worst = std::max(worst, perMinute[m].at(format));
        }
        if (expect.Flipping)
            EXPECT_LE(total, steadyFailures[format] + 1) << format;
        else
            EXPECT_LE(worst, expect.Units) << format;
        std::printf("loads per minute, %s: first minute %d, minutes 10-60 mean %.2f, worst %d\n",
                    format.c_str(), perMinute[0].at(format), static_cast<double>(total) / (MINUTES - 10),
                    worst);
    }
    std::size_t most = 0, all = 0;
    for (std::size_t lines : linesPerMinute) {
        most = std::max(most, lines);
        all += lines;
    }
    std::printf("log lines per minute: first %zu, mean %.1f, most %zu\n", linesPerMinute[0],
                static_cast<double>(all) / MINUTES, most);
    EXPECT_TRUE(Logged("Dropped the load revenue", engine::LogType::Warning));
}

}  // namespace
}  // namespace ads::test
