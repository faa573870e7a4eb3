/*
 * Checks PlayerData's accessors against the preference file beneath them: defaults, number
 * encodings, change events and the moment a write reaches the disk. The tests write through the
 * accessors, then read back either through the engine's live preferences or through a second
 * Preferences object opened on the same file. That second reader separates a value held in memory
 * from a flushed one, so it has to be opened after the write under test. The install-time parser
 * is tested apart, without an engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"

#include "game/flow/PlayerData.h"
#include "tests/engine/core/EngineFixture.h"

namespace game::test {
namespace {

class PlayerDataTest : public engine::test::EngineFixture {
protected:
    PlayerDataTest() : EngineFixture({.Tag = "player-data"}) {}
};

TEST_F(PlayerDataTest, AFreshInstallationReadsTheDefaults) {
    EXPECT_EQ(PlayerData::Coin(), 0);
    EXPECT_EQ(PlayerData::LastPlayedLevel(), 0);
    EXPECT_EQ(PlayerData::SelectedMortar(), "");
    EXPECT_EQ(PlayerData::SelectedAntiTank(), "");
    EXPECT_EQ(PlayerData::SelectedAntiAir(), "");
    // An empty inventory is a JSON object with an empty list, unlike the other text values here,
    // which default to empty text.
    EXPECT_EQ(PlayerData::Inventory(), R"({"list":[]})");
    EXPECT_EQ(PlayerData::AirChaseLastEnemyCars(), "");
    EXPECT_EQ(PlayerData::FuryRoadLastEnemyCars(), "");
    EXPECT_TRUE(PlayerData::VibrationEnabled());
    EXPECT_TRUE(PlayerData::SoundEnabled());
    EXPECT_FALSE(PlayerData::RatedUs());
    EXPECT_FALSE(PlayerData::NoAds());
    EXPECT_FALSE(PlayerData::HasInstallTime());
}

TEST_F(PlayerDataTest, SwitchesReadTrueOnlyForOneAndSoundIsStoredInverted) {
    PlayerData::SetSoundEnabled(false);
    EXPECT_EQ(Engine->Prefs().GetInt("MutePreference"), 1);
    // A 2 does not count as unmuted: sound reads off for it just as for the 1 written above. The
    // same 2 under "nas" also reads off, there because it is not 1.
    Engine->Prefs().SetInt("MutePreference", 2);
    EXPECT_FALSE(PlayerData::SoundEnabled());
    Engine->Prefs().SetInt("nas", 2);
    EXPECT_FALSE(PlayerData::NoAds());
    Engine->Prefs().SetInt("nas", 1);
    EXPECT_TRUE(PlayerData::NoAds());
    Engine->Prefs().SetInt("VbrtnPreference", 0);
    EXPECT_FALSE(PlayerData::VibrationEnabled());
}

TEST_F(PlayerDataTest, WritingTheCoinsRaisesTheOldAndNewBalanceEvenWhenEqual) {
    std::vector<std::pair<int, int>> seen;
    auto subscription =
        PlayerData::CoinChanged().Subscribe([&](int before, int after) { seen.emplace_back(before, after); });
    PlayerData::SetCoin(40);
    PlayerData::SetCoin(40);
    // The handler holds a reference to the local vector, so it is removed before that vector goes
    // away.
    PlayerData::CoinChanged().Unsubscribe(subscription);
    // The first write goes from 0 to 40 and the second from 40 to 40, so the event is not filtered
    // on equality.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 40}, {40, 40}}));
    EXPECT_EQ(PlayerData::Coin(), 40);
}

TEST_F(PlayerDataTest, WhatAPlayerEarnsOrChoosesIsOnDiskAtOnce) {
    struct Case {
        const char* key;
        std::function<void()> write;
        // The alternative held here picks the getter in the loop below: int for numbers and
        // switches, string for texts.
        std::variant<int, std::string> stored;
    };
    const std::vector<Case> cases = {
        {"Coin", [] { PlayerData::SetCoin(120); }, 120},
        {"LastPlayedLevel", [] { PlayerData::SetLastPlayedLevel(5); }, 5},
        {"SelectedMortar", [] { PlayerData::SetSelectedMortar("mortar_2"); }, std::string("mortar_2")},
        {"SelectedAntiTank", [] { PlayerData::SetSelectedAntiTank("at_2"); }, std::string("at_2")},
        {"SelectedAntiAir", [] { PlayerData::SetSelectedAntiAir("aa_2"); }, std::string("aa_2")},
        {"Inventory", [] { PlayerData::SetInventory(R"({"list":[{"itemId":"m","quantity":1}]})"); },
         std::string(R"({"list":[{"itemId":"m","quantity":1}]})")},
        {"VbrtnPreference", [] { PlayerData::SetVibrationEnabled(false); }, 0},
        {"MutePreference", [] { PlayerData::SetSoundEnabled(false); }, 1},
        {"RatedUs", [] { PlayerData::SetRatedUs(true); }, 1},
    };
    for (const Case& c : cases) {
        c.write();
        // Opened anew after each write, so it reads what that write left in the file and not the
        // engine's copy in memory.
        const engine::Preferences onDisk(Engine->Prefs().File());
        // The fallback -1 is none of the expected numbers. With a fallback of 0, a missing
        // "VbrtnPreference" would pass for a stored 0.
        if (const int* number = std::get_if<int>(&c.stored))
            EXPECT_EQ(onDisk.GetInt(c.key, -1), *number) << c.key;
        else
            EXPECT_EQ(onDisk.GetString(c.key), std::get<std::string>(c.stored)) << c.key;
    }
}

TEST_F(PlayerDataTest, ABatchFlushesItsWritesTogetherAtItsEnd) {
    {
        // The inner scope is what ends the batch: its destructor flushes, so the reader below must
        // be opened after the closing brace.
        const PlayerData::WriteBatch batch;
        PlayerData::SetCoin(30);
        PlayerData::SetLastPlayedLevel(2);
        EXPECT_FALSE(engine::Preferences(Engine->Prefs().File()).HasKey("Coin")) << "held back";
    }
    const engine::Preferences onDisk(Engine->Prefs().File());
    EXPECT_EQ(onDisk.GetInt("Coin"), 30);
    EXPECT_EQ(onDisk.GetInt("LastPlayedLevel"), 2);
}

// Each "... stored" line, as it is written, with what the disk held at that moment.
class DiskAtLogLine : public engine::ILogSink {
public:
    explicit DiskAtLogLine(std::string file) : _file(std::move(file)) {}
    void Write(const engine::LogEntry& entry) override {
        if (entry.Type != engine::LogType::Info || entry.Message.find(" stored: ") == std::string::npos)
            return;
        // The file is read inside the log call, which ties each line to the state of the disk at
        // that instant. A line logged before its flush would show the older number, or -1 for a
        // key not yet there.
        const engine::Preferences onDisk(_file);
        Seen.push_back(entry.Message + " | Coin " + std::to_string(onDisk.GetInt("Coin", -1)) + ", Mute " +
                       std::to_string(onDisk.GetInt("MutePreference", -1)));
    }
    std::vector<std::string> Seen;

private:
    std::string _file;
};

TEST_F(PlayerDataTest, AStoredValueIsLoggedOnlyOnceItIsOnDiskABatchAtItsEnd) {
    auto sink = std::make_shared<DiskAtLogLine>(Engine->Prefs().File());
    engine::Log::AddSink(sink);
    PlayerData::SetCoin(40);
    {
        const PlayerData::WriteBatch batch;
        PlayerData::SetCoin(70);
        PlayerData::SetSoundEnabled(false);
        // The one entry is from the write of 40 before the batch; neither write inside the batch
        // has logged yet.
        EXPECT_EQ(sink->Seen.size(), 1u) << "held back with the writes";
    }
    engine::Log::RemoveSink(sink);
    // The line for 70 already sees Mute 1, although the sound was set after the coins: the whole
    // batch is flushed before its first line is logged.
    EXPECT_EQ(sink->Seen, (std::vector<std::string>{"Coins stored: 40 | Coin 40, Mute -1",
                                                    "Coins stored: 70 | Coin 70, Mute 1",
                                                    "Sound stored: off | Coin 70, Mute 1"}));
}

TEST_F(PlayerDataTest, TheInstallTimeIsInvariantUtcTextUntilOneIsStored) {
    // A fixed clock makes the fallback text predictable.
    WallClock.Set(engine::WallClock::TimePoint(std::chrono::seconds(1906632000)));  // 2030-06-02 12:00:00
    EXPECT_EQ(PlayerData::InstallTime(), "2030-06-02T12:00:00Z");
    // Reading the fallback stores nothing, so the time given out still does not count as an
    // install time.
    EXPECT_FALSE(PlayerData::HasInstallTime());
    PlayerData::SetInstallTime("2030-01-01T00:00:00Z");
    EXPECT_TRUE(PlayerData::HasInstallTime());
    EXPECT_EQ(PlayerData::InstallTime(), "2030-01-01T00:00:00Z");
}

TEST(InstallTimeTest, TheIsoFormAndTheOldGeneralFormReadBack) {
    const auto at = [](std::int64_t seconds) {
        return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
    };
    struct Case {
        const char* Text;
        std::optional<std::chrono::system_clock::time_point> Time;
    };
    // The old form is month first on a 12-hour clock: 12 AM is midnight, 12 * 3600 s before noon,
    // and 1 PM is one hour after it. Rejected are an ISO text without its Z, month 13, and hour 13
    // beside PM.
    const Case cases[] = {
        {"2030-06-02T12:00:00Z", at(1906632000)},
        {"6/2/2030 12:00:00 PM", at(1906632000)},
        {"6/2/2030 12:00:00 AM", at(1906632000 - 12 * 3600)},
        {"6/2/2030 1:00:00 PM", at(1906632000 + 3600)},
        {"2030-06-02T12:00:00", std::nullopt},
        {"13/2/2030 1:00:00 PM", std::nullopt},
        {"6/2/2030 13:00:00 PM", std::nullopt},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerData::ParseInstallTime(c.Text), c.Time) << c.Text;
}

TEST_F(PlayerDataTest, TheChaseHistoriesReachTheDiskAtOnce) {
    PlayerData::SetFuryRoadLastEnemyCars(R"({"indices":[1]})");
    engine::Preferences reread(Engine->Prefs().File());
    EXPECT_EQ(reread.GetString("FuryRoadLastEnemyCars"), R"({"indices":[1]})");
}

}  // namespace
}  // namespace game::test
