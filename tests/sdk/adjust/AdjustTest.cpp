#include "sdk/adjust/Adjust.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <regex>
#include <thread>

#include "sdk/eventlog/EventLog.h"
#include "tests/engine/core/EngineFixture.h"

namespace sdk::test {
namespace {

// Asks the SDK of a new engine with `settings` for its device id, runs a frame and waits on the
// wall clock.
std::pair<std::string, std::thread::id> AskAdid(const nlohmann::json& settings) {
    engine::test::EngineHarness harness(
        {.Resources = "", .Tag = "sdk-adjust", .Tweak = [settings](engine::EngineSettings& engineSettings) {
             engineSettings.Settings.Merge(settings);
         }});
    std::promise<std::pair<std::string, std::thread::id>> promise;
    harness.Engine->System<Adjust>().GetAdid([&](const std::string& adid) {
        promise.set_value({adid, std::this_thread::get_id()});
    });
    harness.Engine->RunFrame();  // the answer comes at the next frame
    auto future = promise.get_future();
    EXPECT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    return future.get();
}

TEST(AdjustTest, TheDeviceIdComesFromTheSettingsOnAWorker) {
    const auto [adid, thread] = AskAdid({{"sdk", {{"adjust", {{"adid", "0123abcd"}}}}}});
    EXPECT_EQ(adid, "0123abcd");
    EXPECT_NE(thread, std::this_thread::get_id());
}

TEST(AdjustTest, WithoutASettingEachRunGetsARandomId) {
    const auto first = AskAdid(nlohmann::json::object()).first;
    const auto second = AskAdid(nlohmann::json::object()).first;
    EXPECT_TRUE(std::regex_match(first, std::regex("^[0-9a-f]{32}$"))) << first;
    EXPECT_NE(first, second);
}

std::vector<nlohmann::json> EventLines(const std::filesystem::path& folder) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(folder / EventLog::FILE_NAME);
    std::string line;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(AdjustTest, EventsAndRevenueAreLoggedAndAnsweredAtTheNextFrameAfterTheStart) {
    engine::test::EngineHarness harness(
        {.Resources = "", .Tag = "sdk-adjust", .Tweak = [](engine::EngineSettings& s) {
             s.Settings.Merge({{"sdk", {{"adjust", {{"adid", "feed"}}}}}});
         }});
    auto& adjust = harness.Engine->System<Adjust>();
    std::vector<std::string> answers;
    AdjustEvent early;
    early.Token = "early1";
    adjust.TrackEvent(early);
    AdjustConfig config;
    config.AppToken = "apptoken";
    config.EventSuccessDelegate = [&](const AdjustEventSuccess& s) {
        answers.push_back("ok " + s.EventToken);
    };
    config.EventFailureDelegate = [&](const AdjustEventFailure& f) {
        answers.push_back("fail " + f.Message);
    };
    config.AttributionChangedDelegate = [&](const AdjustAttribution& a) {
        answers.push_back("attr " + a.Adid);
    };
    adjust.Start(config);
    AdjustEvent valued;
    valued.Token = "abc123";
    valued.SetRevenue(0.5, "USD");
    adjust.TrackEvent(valued);
    adjust.TrackEvent(AdjustEvent{});
    adjust.TrackAdRevenue({"applovin_max_sdk", 0.01, "USD", "net", "unit", "tag"});
    EXPECT_TRUE(answers.empty());
    harness.Frame();
    EXPECT_EQ(answers,
              (std::vector<std::string>{"ok early1", "attr feed", "ok abc123", "fail Missing event token"}));

    const auto lines = EventLines(harness.DataFolder());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["token"], "early1");
    EXPECT_EQ(lines[1]["kind"], "start");
    EXPECT_EQ(lines[1]["appToken"], "apptoken");
    EXPECT_EQ(lines[1]["environment"], "production");
    EXPECT_EQ(lines[2]["revenue"], 0.5);
    EXPECT_EQ(lines[3]["kind"], "adRevenue");
    EXPECT_EQ(lines[3]["placement"], "tag");
}

}  // namespace
}  // namespace sdk::test
