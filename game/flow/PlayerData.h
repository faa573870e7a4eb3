#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "kernel/toolkit/GameEvent.h"

namespace game {

// The player's own state, read from and written straight to the preferences store: nothing is
// cached, so every write is seen by the next read. Switches are integers that read true only
// when 1. The player's coins, level position, selections, inventory and switches are flushed
// to disk as they are written; the coins, inventory, selections and the sound and vibration
// switches are then told by an info line ("Coins stored: 120"), never before they are on disk.
// Main thread.
class PlayerData {
public:
    PlayerData() = delete;

    static int Coin();
    // Raises CoinChanged with (stored balance, new value), even when equal, then writes.
    static void SetCoin(int value);
    static int LastPlayedLevel();
    static void SetLastPlayedLevel(int value);
    static std::string SelectedMortar();
    static void SetSelectedMortar(const std::string& value);
    static std::string SelectedAntiTank();
    static void SetSelectedAntiTank(const std::string& value);
    static std::string SelectedAntiAir();
    static void SetSelectedAntiAir(const std::string& value);
    static std::string Inventory();
    static void SetInventory(const std::string& value);
    static std::string AirChaseLastEnemyCars();
    // Flushes the store at once.
    static void SetAirChaseLastEnemyCars(const std::string& value);
    static std::string FuryRoadLastEnemyCars();
    static void SetFuryRoadLastEnemyCars(const std::string& value);
    static bool VibrationEnabled();
    static void SetVibrationEnabled(bool value);
    // Stored inverted under "MutePreference": any value other than 0 reads as muted.
    static bool SoundEnabled();
    static void SetSoundEnabled(bool value);
    static bool RatedUs();
    static void SetRatedUs(bool value);
    static bool NoAds();
    static void SetNoAds(bool value);
    // ISO-8601 UTC text ("2030-06-02T12:00:00Z"); the current UTC time until one is stored.
    static std::string InstallTime();
    static void SetInstallTime(const std::string& value);
    static bool HasInstallTime();
    // The time of an InstallTime text: the ISO form written now, or the general date-and-time
    // form of earlier versions ("6/2/2030 3:04:05 PM"); none for anything else.
    static std::optional<std::chrono::system_clock::time_point> ParseInstallTime(const std::string& text);
    static int OpenGameCount();
    static void SetOpenGameCount(int value);
    static int LastUnlockedLevel();
    static void SetLastUnlockedLevel(int value);
    static int GiftBoxValue();
    static void SetGiftBoxValue(int value);
    static bool TimeLimitedEvents();
    static void SetTimeLimitedEvents(bool value);
    static int GetMarketItem(const std::string& id);
    static void SetMarketItem(const std::string& id, int value);

    // Writes the store to disk; false (and an error logged) when that fails.
    static bool Flush();

    // Holds back the flushes of the writes made while it lives and flushes once at its end,
    // so that the writes of one step (a win, a purchase) reach the disk together.
    class WriteBatch {
    public:
        WriteBatch();
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;
    };

    static kernel::GameEvent<int, int>& CoinChanged();
};

}  // namespace game
