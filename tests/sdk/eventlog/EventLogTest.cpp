#include "sdk/eventlog/EventLog.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/CapturingLogSink.h"
#include "tests/engine/core/EngineFixture.h"

namespace sdk::test {
namespace {

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class EventLogTest : public engine::test::EngineFixture {
protected:
    EventLogTest() : EngineFixture({.Resources = "", .Tag = "sdk-eventlog"}) {
        WallClock.Set(engine::WallClock::TimePoint(std::chrono::milliseconds(1906632000123)));
    }
};

TEST_F(EventLogTest, EachAppendIsOneWholeLineStampedWithTheDeviceClock) {
    auto& log = Engine->System<EventLog>();
    log.Append("firebase", "event", {{"name", "a"}});
    // Text that JSON must escape stays on its line.
    log.Append("adjust", "event", {{"name", "two\nlines \"quoted\""}});

    const auto lines = ReadLines(log.File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["time"], "2030-06-02T12:00:00.123Z");
    EXPECT_EQ(lines[0]["sdk"], "firebase");
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[1]["name"], "two\nlines \"quoted\"");
}

TEST_F(EventLogTest, ALaterRunAppendsToWhatEarlierRunsWrote) {
    Engine->System<EventLog>().Append("facebook", "init");
    StartEngine();
    Engine->System<EventLog>().Append("facebook", "activateApp");

    const auto lines = ReadLines(DataFolder() / EventLog::FILE_NAME);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "init");
    EXPECT_EQ(lines[1]["kind"], "activateApp");
}

TEST_F(EventLogTest, InvalidTextIsReplacedInsteadOfLosingTheLine) {
    auto& log = Engine->System<EventLog>();
    log.Append("firebase", "event", {{"name", std::string("bad \xff byte")}});
    const auto lines = ReadLines(log.File());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "bad \xEF\xBF\xBD byte");
}

TEST_F(EventLogTest, AtItsSizeLimitTheLogMovesAsideAndStartsAgain) {
    StartEngine(
        [](engine::EngineSettings& settings) { settings.Settings.Set(EventLog::MAX_BYTES_SETTING, 4096); });
    auto& log = Engine->System<EventLog>();
    const std::string padding(100, 'p');
    for (int i = 0; i < 100; ++i) log.Append("firebase", "event", {{"index", i}, {"padding", padding}});

    const auto rotated = std::filesystem::path(log.File().string() + EventLog::ROTATED_SUFFIX);
    ASSERT_TRUE(std::filesystem::exists(rotated));
    EXPECT_LE(std::filesystem::file_size(log.File()), 4096u);
    EXPECT_LE(std::filesystem::file_size(rotated), 4096u);
    // Whole lines on both sides of the cut, the newest last.
    const auto older = ReadLines(rotated);
    const auto newer = ReadLines(log.File());
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(newer.empty());
    EXPECT_EQ(older.back()["index"].get<int>() + 1, newer.front()["index"].get<int>());
    EXPECT_EQ(newer.back()["index"], 99);
}

TEST_F(EventLogTest, OnlyARegularFileIsWrittenAndAnythingElseInItsPlaceIsAnErrorNotAHang) {
    engine::ScopedLogCapture capture;
    struct Case {
        const char* What;
        std::function<void(const std::filesystem::path&)> Make;
        std::string Error;
    };
    const Case cases[] = {
        {"a FIFO without a reader", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
         ": No such device or address"},
        {"a folder", [](const auto& file) { std::filesystem::create_directory(file); }, ": Is a directory"},
    };
    for (const auto& c : cases) {
        Engine.reset();
        RenewDataFolder();
        std::filesystem::create_directories(DataFolder());
        c.Make(DataFolder() / EventLog::FILE_NAME);
        capture->Clear();
        StartEngine();
        Engine->System<EventLog>().Append("firebase", "event");
        EXPECT_TRUE(capture->Contains(engine::LogType::Error, c.Error)) << c.What;
    }
    // A FIFO with a reader would open: it is refused all the same.
    Engine.reset();
    RenewDataFolder();
    std::filesystem::create_directories(DataFolder());
    const auto fifo = DataFolder() / EventLog::FILE_NAME;
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    capture->Clear();
    StartEngine();
    Engine->System<EventLog>().Append("firebase", "event");
    EXPECT_TRUE(capture->Contains(engine::LogType::Error, "not a regular file"));
    char byte;
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
}

}  // namespace
}  // namespace sdk::test
