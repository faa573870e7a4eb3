#include "game/flow/PlayerData.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "kernel/toolkit/DateTimeUtility.h"

namespace game {

namespace {

engine::Preferences& Prefs() {
    return engine::Engine::Current().Prefs();
}

bool Switch(const char* key, int defaultValue) {
    return Prefs().GetInt(key, defaultValue) == 1;
}

int batchDepth = 0;
// The log lines of the writes a batch holds back, told once the batch is on disk.
std::vector<std::string> untold;

// Flushes, then tells the lines: a line in the log is a value on disk. A flush that fails has
// logged its error, and its lines are dropped.
void FlushAndTell() {
    const bool flushed = PlayerData::Flush();
    std::vector<std::string> lines;
    lines.swap(untold);
    if (flushed)
        for (const std::string& line : lines) engine::Log::Info(line);
}

// What a player earned or chose is on disk before the next frame: a kill loses nothing.
void Stored(std::string line = {}) {
    if (!line.empty()) untold.push_back(std::move(line));
    if (batchDepth == 0) FlushAndTell();
}

std::string OnOff(bool value) {
    return value ? "on" : "off";
}

void SetSwitch(const char* key, bool value, std::string line = {}) {
    Prefs().SetInt(key, value ? 1 : 0);
    Stored(std::move(line));
}

std::string IsoUtc(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

int PlayerData::Coin() {
    return Prefs().GetInt("Coin", 0);
}
void PlayerData::SetCoin(int value) {
    CoinChanged().Raise(Coin(), value);
    Prefs().SetInt("Coin", value);
    Stored("Coins stored: " + std::to_string(value));
}
int PlayerData::LastPlayedLevel() {
    return Prefs().GetInt("LastPlayedLevel", 0);
}
void PlayerData::SetLastPlayedLevel(int value) {
    Prefs().SetInt("LastPlayedLevel", value);
    Stored();
}
std::string PlayerData::SelectedMortar() {
    return Prefs().GetString("SelectedMortar", "");
}
void PlayerData::SetSelectedMortar(const std::string& value) {
    Prefs().SetString("SelectedMortar", value);
    Stored("Selected mortar stored: " + value);
}
std::string PlayerData::SelectedAntiTank() {
    return Prefs().GetString("SelectedAntiTank", "");
}
void PlayerData::SetSelectedAntiTank(const std::string& value) {
    Prefs().SetString("SelectedAntiTank", value);
    Stored("Selected anti-tank weapon stored: " + value);
}
std::string PlayerData::SelectedAntiAir() {
    return Prefs().GetString("SelectedAntiAir", "");
}
void PlayerData::SetSelectedAntiAir(const std::string& value) {
    Prefs().SetString("SelectedAntiAir", value);
    Stored("Selected anti-air weapon stored: " + value);
}
std::string PlayerData::Inventory() {
    return Prefs().GetString("Inventory", R"({"list":[]})");
}
void PlayerData::SetInventory(const std::string& value) {
    Prefs().SetString("Inventory", value);
    Stored("Inventory stored: " + value);
}
std::string PlayerData::AirChaseLastEnemyCars() {
    return Prefs().GetString("AirChaseLastEnemyCars", "");
}
void PlayerData::SetAirChaseLastEnemyCars(const std::string& value) {
    Prefs().SetString("AirChaseLastEnemyCars", value);
    Flush();
}
std::string PlayerData::FuryRoadLastEnemyCars() {
    return Prefs().GetString("FuryRoadLastEnemyCars", "");
}
void PlayerData::SetFuryRoadLastEnemyCars(const std::string& value) {
    Prefs().SetString("FuryRoadLastEnemyCars", value);
    Flush();
}
bool PlayerData::VibrationEnabled() {
    return Switch("VbrtnPreference", 1);
}
void PlayerData::SetVibrationEnabled(bool value) {
    SetSwitch("VbrtnPreference", value, "Vibration stored: " + OnOff(value));
}
bool PlayerData::SoundEnabled() {
    return Prefs().GetInt("MutePreference", 0) == 0;
}
void PlayerData::SetSoundEnabled(bool value) {
    Prefs().SetInt("MutePreference", value ? 0 : 1);
    Stored("Sound stored: " + OnOff(value));
}
bool PlayerData::RatedUs() {
    return Switch("RatedUs", 0);
}
void PlayerData::SetRatedUs(bool value) {
    SetSwitch("RatedUs", value);
}
bool PlayerData::NoAds() {
    return Switch("nas", 0);
}
void PlayerData::SetNoAds(bool value) {
    SetSwitch("nas", value);
}
std::string PlayerData::InstallTime() {
    if (HasInstallTime()) return Prefs().GetString("InstallTime", "");
    return IsoUtc(kernel::DateTimeUtility::UtcNow());
}
void PlayerData::SetInstallTime(const std::string& value) {
    Prefs().SetString("InstallTime", value);
}
std::optional<std::chrono::system_clock::time_point> PlayerData::ParseInstallTime(const std::string& text) {
    std::tm utc{};
    int consumed = 0;
    char meridiem[3] = {};
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                    &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &consumed) == 6 &&
        consumed == static_cast<int>(text.size())) {
    } else if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d %2[AP]M%n", &utc.tm_mon, &utc.tm_mday,
                           &utc.tm_year, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, meridiem, &consumed) == 7 &&
               consumed == static_cast<int>(text.size()) && utc.tm_hour >= 1 && utc.tm_hour <= 12) {
        utc.tm_hour = utc.tm_hour % 12 + (meridiem[0] == 'P' ? 12 : 0);
    } else {
        return std::nullopt;
    }
    if (utc.tm_mon < 1 || utc.tm_mon > 12 || utc.tm_mday < 1 || utc.tm_mday > 31 || utc.tm_hour > 23 ||
        utc.tm_min > 59 || utc.tm_sec > 60)
        return std::nullopt;
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    return std::chrono::system_clock::from_time_t(timegm(&utc));
}

bool PlayerData::HasInstallTime() {
    return Prefs().HasKey("InstallTime");
}
int PlayerData::OpenGameCount() {
    return Prefs().GetInt("OpenGameCount", 0);
}
void PlayerData::SetOpenGameCount(int value) {
    Prefs().SetInt("OpenGameCount", value);
}
int PlayerData::LastUnlockedLevel() {
    return Prefs().GetInt("LastUnlockedLevel", 0);
}
void PlayerData::SetLastUnlockedLevel(int value) {
    Prefs().SetInt("LastUnlockedLevel", value);
}
int PlayerData::GiftBoxValue() {
    return Prefs().GetInt("GiftBoxValue", 0);
}
void PlayerData::SetGiftBoxValue(int value) {
    Prefs().SetInt("GiftBoxValue", value);
}
bool PlayerData::TimeLimitedEvents() {
    return Switch("TimeLimitedEvents", 0);
}
void PlayerData::SetTimeLimitedEvents(bool value) {
    SetSwitch("TimeLimitedEvents", value);
}
int PlayerData::GetMarketItem(const std::string& id) {
    return Prefs().GetInt("MI_" + id, 0);
}
void PlayerData::SetMarketItem(const std::string& id, int value) {
    Prefs().SetInt("MI_" + id, value);
}

bool PlayerData::Flush() {
    return Prefs().Save();
}

PlayerData::WriteBatch::WriteBatch() {
    ++batchDepth;
}

PlayerData::WriteBatch::~WriteBatch() {
    if (--batchDepth == 0) FlushAndTell();
}

kernel::GameEvent<int, int>& PlayerData::CoinChanged() {
    // The one event the facade keeps; it has no other state.
    static kernel::GameEvent<int, int> coinChanged;
    return coinChanged;
}

}  // namespace game
