#include "game/integrations/pingrel/NotificationManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/integrations/pingrel/NotificationConstants.h"
#include "game/integrations/pingrel/Pingrel.h"
#include "tests/game/integrations/IntegrationsFixture.h"

namespace game::test {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// The device's local clock is UTC here (no offset); days are counted from 2030-06-02.
class NotificationManagerTest : public IntegrationsFixture {
protected:
    NotificationManagerTest() {
        AppSettings::LocalNotificationsEnabled = true;
        AppSettings::LocalNotification0 = "First,Come back";
        AppSettings::LocalNotification1 = "Day two,Your guns wait";
        AppSettings::LocalNotification2 = "Day three,Body";
        AppSettings::LocalNotification3 = "unused,text";
        AppSettings::LocalNotification4 = "Week,Seven days";
        Manager = NotificationManager::Instance();
        Manager->Initialize();
    }

    // Starts the day at a local time of day.
    void StartAt(hours hour, minutes minute = 0min) {
        WallClock.Set(engine::WallClock::TimePoint(sys_days(2030y / June / 2)) + hour + minute);
    }
    sdk::LocalNotificationService& Service() { return *Pingrel::Instance()->Service(); }
    // The pending notifications' titles with their local delivery times.
    std::map<std::string, engine::WallClock::TimePoint> Scheduled() {
        std::map<std::string, engine::WallClock::TimePoint> scheduled;
        for (const auto& [id, entry] : Service().Pending())
            scheduled[entry->Notification.Title] = entry->Notification.DeliveryTime;
        return scheduled;
    }
    static engine::WallClock::TimePoint Day(int offset, hours hour) {
        return engine::WallClock::TimePoint(sys_days(2030y / June / 2) + days(offset)) + hour;
    }

    NotificationManager* Manager = nullptr;
};

TEST_F(NotificationManagerTest, TheFirstSessionReminderNeedsAStartBetweenFiveAndTenAtNight) {
    struct Case {
        hours Hour;
        minutes Minute;
        bool Scheduled;
    };
    for (const Case c :
         {Case{4h, 59min, false}, Case{5h, 0min, true}, Case{21h, 59min, true}, Case{22h, 0min, false}}) {
        Engine->Prefs().DeleteAll();
        StartAt(c.Hour, c.Minute);
        Manager->ScheduleLocalNotifications();
        const auto scheduled = Scheduled();
        EXPECT_EQ(scheduled.contains("First"), c.Scheduled) << c.Hour.count() << ":" << c.Minute.count();
        EXPECT_EQ(Engine->Prefs().HasKey(NotificationConstants::firstTimeLaunchPrefKey), c.Scheduled);
        if (c.Scheduled) {
            EXPECT_EQ(scheduled.at("First"), WallClock.LocalNow() + 2h);
        }
        std::vector<std::int32_t> ids;
        for (const auto& [id, entry] : Service().Pending()) ids.push_back(id);
        for (auto id : ids) Service().CancelNotification(id);
    }
}

TEST_F(NotificationManagerTest, ALateFirstStartSchedulesTheLaterDaysAtTheirHours) {
    StartAt(23h, 30min);
    Manager->ScheduleLocalNotifications();
    const auto scheduled = Scheduled();
    EXPECT_EQ(scheduled.at("Day two"), Day(1, 19h));
    EXPECT_EQ(scheduled.at("Day three"), Day(2, 17h));
    EXPECT_EQ(scheduled.at("Week"), Day(7, 12h));
    EXPECT_FALSE(scheduled.contains("First"));
    EXPECT_FALSE(scheduled.contains("unused"));
}

TEST_F(NotificationManagerTest, ALaterStartOnlyReplacesTheDayTwoReminder) {
    StartAt(10h);
    Manager->ScheduleLocalNotifications();
    const int firstDay2 = Engine->Prefs().GetInt(NotificationConstants::day2ID, 0);
    ASSERT_NE(firstDay2, 0);
    EXPECT_EQ(Service().Pending().size(), 4u);

    WallClock.Advance(hours(30));
    Manager->ScheduleLocalNotifications();
    const int secondDay2 = Engine->Prefs().GetInt(NotificationConstants::day2ID, 0);
    EXPECT_NE(secondDay2, firstDay2);
    EXPECT_FALSE(Service().Pending().contains(firstDay2));
    EXPECT_EQ(Service().Pending().size(), 4u);
    EXPECT_EQ(Scheduled().at("Day two"), Day(2, 19h));
}

TEST_F(NotificationManagerTest, SwitchedOffNothingIsScheduledAndNoFlagIsWritten) {
    AppSettings::LocalNotificationsEnabled = false;
    Manager->ScheduleLocalNotifications();
    EXPECT_EQ(Pingrel::Instance()->Service(), nullptr);
    EXPECT_FALSE(Engine->Prefs().HasKey(NotificationConstants::day3PrefKey));
    EXPECT_EQ(Count("", "[[NotificationManager]]: LocalNotifications are disabled", engine::LogType::Error),
              1);
}

TEST(NotificationTextTest, ATextIsSplitAtItsFirstCommaOnly) {
    using Parsed = std::optional<std::pair<std::string, std::string>>;
    EXPECT_EQ(NotificationManager::ParseNotification(""), Parsed());
    EXPECT_EQ(NotificationManager::ParseNotification("Title"), Parsed({"Title", ""}));
    EXPECT_EQ(NotificationManager::ParseNotification("Title,Body, with more"),
              Parsed({"Title", "Body, with more"}));
}

TEST_F(NotificationManagerTest, TheTestNotificationIsDeliveredAMinuteLaterAndKeepsNoId) {
    StartAt(12h);
    std::vector<std::string> delivered;
    Pingrel::Instance()->LocalNotificationDelivered().Subscribe(
        [&](const sdk::PendingNotification& pending) { delivered.push_back(pending.Notification.Body); });
    Pingrel::Instance()->TestNotification();
    Wait(59, 1);
    EXPECT_TRUE(delivered.empty());
    Wait(2, 1);
    EXPECT_EQ(delivered, std::vector<std::string>{"Hope you are well."});
    EXPECT_EQ(Count("", "Local Notification Delivered: Hello"), 1);
    EXPECT_EQ(Count("", "Notification Scheduled: Hello Hope you are well. True "), 1);
}

}  // namespace
}  // namespace game::test
