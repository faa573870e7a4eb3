#include "game/integrations/pingrel/NotificationManager.h"

#include <chrono>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/flow/AppSettings.h"
#include "game/flow/EngineExtensions.h"
#include "game/integrations/pingrel/NotificationConstants.h"
#include "game/integrations/pingrel/Pingrel.h"

namespace game {
namespace {

using TimePoint = Pingrel::TimePoint;
constexpr auto DAY = std::chrono::hours(24);

// `days` after the day of `now`, at hour:00:00 (local times on the UTC line).
TimePoint DayAt(TimePoint now, int days, int hour) {
    const auto midnight = std::chrono::floor<std::chrono::days>(now);
    return TimePoint(midnight) + DAY * days + std::chrono::hours(hour);
}

int HourOf(TimePoint now) {
    const auto sinceMidnight = now - std::chrono::floor<std::chrono::days>(now);
    return static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(sinceMidnight).count());
}

}  // namespace

void NotificationManager::Initialize() {
    if (!GetGameObject().GetComponent<Pingrel>()) GetGameObject().AddComponent<Pingrel>();
}

std::optional<std::pair<std::string, std::string>> NotificationManager::ParseNotification(
    const std::string& rawText) {
    if (rawText.empty()) return std::nullopt;
    const auto comma = rawText.find(',');
    if (comma == std::string::npos) return std::make_pair(rawText, std::string());
    return std::make_pair(rawText.substr(0, comma), rawText.substr(comma + 1));
}

void NotificationManager::ScheduleLocalNotifications() {
    if (!AppSettings::LocalNotificationsEnabled) {
        EngineExtensions::LogError(this, "LocalNotifications are disabled");
        return;
    }
    Initialize();
    Pingrel* pingrel = GetGameObject().GetComponent<Pingrel>();
    auto& prefs = engine::Engine::Current().Prefs();
    const TimePoint now = engine::Engine::Current().DeviceClock().LocalNow();

    if (auto first = ParseNotification(AppSettings::LocalNotification0)) {
        const int hour = HourOf(now);
        if (!prefs.HasKey(NotificationConstants::firstTimeLaunchPrefKey) && hour >= 5 && hour <= 21) {
            prefs.SetInt(NotificationConstants::firstTimeLaunchPrefKey, 0);
            pingrel->ScheduleNotification(std::chrono::hours(2), first->first, first->second,
                                          NotificationConstants::firstSessionID, false);
        }
    }
    if (auto day2 = ParseNotification(AppSettings::LocalNotification1)) {
        pingrel->ScheduleNotification(DayAt(now, 1, 19), day2->first, day2->second,
                                      NotificationConstants::day2ID);
    }
    if (auto day3 = ParseNotification(AppSettings::LocalNotification2);
        day3 && !prefs.HasKey(NotificationConstants::day3PrefKey)) {
        prefs.SetInt(NotificationConstants::day3PrefKey, 0);
        pingrel->ScheduleNotification(DayAt(now, 2, 17), day3->first, day3->second,
                                      NotificationConstants::day3ID);
    }
    if (auto day7 = ParseNotification(AppSettings::LocalNotification4);
        day7 && !prefs.HasKey(NotificationConstants::day7PrefKey)) {
        prefs.SetInt(NotificationConstants::day7PrefKey, 0);
        pingrel->ScheduleNotification(DayAt(now, 7, 12), day7->first, day7->second,
                                      NotificationConstants::day7ID);
    }
}

}  // namespace game
