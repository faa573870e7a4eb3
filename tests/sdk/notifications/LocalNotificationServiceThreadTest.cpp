/*
 * Runs the notification service against a settable wall clock and a small script that stands in
 * for the desktop's notification command. The fixture prepares clock, data folder and script
 * before it starts the engine, and can drop and start the engine again over the same folder, which
 * is how the tests see the saved schedule come back. Tests schedule by a delay from local time,
 * move the clock, run a frame and compare the titles collected from the delivered and expired
 * events.
 */
#include "sdk/notifications/LocalNotificationService.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/storage/Files.h"
#include "tests/engine/core/EngineFixture.h"

namespace sdk::test {
namespace {

using namespace std::chrono_literals;

// A service on an object of a fresh engine, with a notification command that writes its
// arguments, one a line, to a file of the data folder.
class LocalNotificationServiceThreadTest : public engine::test::EngineFixture {
protected:
    // Deferred holds the engine back until Start, because the clock and the script have to be in
    // place before the service first runs.
    LocalNotificationServiceThreadTest()
        : EngineFixture({.Resources = "",
                         .Tag = "sdk-notifications",
                         .Tweak =
                             [this](engine::EngineSettings& settings) {
                                 settings.Settings.Merge(
                                     {{"sdk", {{"notifications", {{"command", Command().string()}}}}}});
                             },
                         .Deferred = true}) {
        // 2030-06-02 12:00:00 UTC, the local clock two hours ahead.
        WallClock.Set(engine::WallClock::TimePoint(std::chrono::seconds(1906632000)));
        // With an offset other than zero, a mix-up of local and UTC time would shift deliveries by
        // two hours and fail the tests.
        WallClock.SetLocalOffset(2h);
        std::filesystem::create_directories(DataFolder());
        // The stream is a temporary, closed at the end of the statement, so the script is complete
        // before chmod makes it executable. It appends with printf '%s\n', which prints an
        // argument with a leading dash as it stands.
        std::ofstream(Command()) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \""
                                 << Shown().string() << "\"\n";
        ::chmod(Command().c_str(), 0755);
        Start();
    }

    std::filesystem::path Command() const { return DataFolder() / "notify.sh"; }
    std::filesystem::path Shown() const { return DataFolder() / "shown.txt"; }

    // Subscribes before Initialize, since notifications that fell due while the engine was down
    // are reported during startup. Service points into the current engine, so it is not to be used
    // between Engine.reset() and the next Start.
    void Start() {
        StartEngine();
        auto& object = engine::GameObject::Create("Notifications");
        Service = &object.AddComponent<LocalNotificationService>();
        Service->LocalNotificationDelivered().Subscribe(
            [this](const PendingNotification& pending) { Delivered.push_back(pending.Notification.Title); });
        Service->LocalNotificationExpired().Subscribe(
            [this](const PendingNotification& pending) { Expired.push_back(pending.Notification.Title); });
        Service->StartRoutine(
            Service->Initialize({{"ch01", "Default Game Channel", "Generic notifications"}}, {}));
        Frame();
    }
    // Clears the lists after the engine is gone and before the new one starts, so they hold just
    // the new run's events.
    void Restart() {
        Engine.reset();
        Delivered.clear();
        Expired.clear();
        Start();
    }
    std::int32_t Schedule(const std::string& title, std::chrono::seconds delay,
                          std::optional<std::chrono::seconds> repeat = std::nullopt) {
        GameNotification notification = Service->CreateNotification();
        notification.Title = title;
        notification.Body = "body of " + title;
        notification.DeliveryTime = WallClock.LocalNow() + delay;
        notification.RepeatInterval = repeat;
        return *Service->ScheduleNotification(notification)->Notification.Id;
    }
    // Moves the clock in one jump and then runs a single frame, so everything due in between is
    // handled together.
    void Advance(std::chrono::seconds by) {
        WallClock.Advance(by);
        Frame();
    }
    // Waits up to 2 s for the file to exist, which doesn't yet mean it is fully written; the reset
    // then waits for the command to end. Service is gone afterwards, so call this last.
    std::string ShownText() {
        // The command runs on its own; give it a moment of wall clock.
        for (int i = 0; i < 200 && !engine::Files::Exists(Shown()); ++i) std::this_thread::sleep_for(10ms);
        Engine.reset();  // joins the waits for the command
        return engine::Files::ReadAllText(Shown()).value_or("");
    }

    LocalNotificationService* Service = nullptr;
    std::vector<std::string> Delivered;
    std::vector<std::string> Expired;
};

TEST_F(LocalNotificationServiceThreadTest, ADueNotificationIsShownWithItsTextAsArgumentsAndDelivered) {
    // The title begins with a dash and holds shell syntax. The expected output has "--" ahead of
    // it, which ends the options, and the text unchanged, as no shell expanded it.
    const auto id = Schedule("-Reminder; $(rm -rf x)", 60s);
    EXPECT_EQ(Service->CreateNotification().ChannelId, "ch01");
    Advance(59s);
    EXPECT_TRUE(Delivered.empty());
    Advance(1s);
    EXPECT_EQ(Delivered, std::vector<std::string>{"-Reminder; $(rm -rf x)"});
    EXPECT_FALSE(Service->Pending().contains(id));
    EXPECT_EQ(ShownText(),
              "--app-name=stationary-gunner\n--\n-Reminder; $(rm -rf x)\nbody of -Reminder; $(rm -rf x)\n");
}

TEST_F(LocalNotificationServiceThreadTest, TheScheduleSurvivesARestartAndCancelledOnesStayCancelled) {
    const auto kept = Schedule("kept", 3600s);
    const auto cancelled = Schedule("cancelled", 3600s);
    EXPECT_NE(kept, cancelled);
    Service->CancelNotification(cancelled);
    Restart();
    EXPECT_TRUE(Service->Pending().contains(kept));
    // The cancelled id was the highest one given out, so a count rebuilt from the pending entries
    // alone would hand it out again.
    EXPECT_FALSE(Service->Pending().contains(cancelled));
    // Ids are not given out twice, also across runs.
    EXPECT_GT(Schedule("new", 10s), cancelled);
    // Both fall due in this one frame, and "new", due after 10 s, comes before "kept" despite its
    // higher id.
    Advance(3600s);
    EXPECT_EQ(Delivered, (std::vector<std::string>{"new", "kept"}));
}

TEST_F(LocalNotificationServiceThreadTest, WhatFellDueWhileTheGameWasClosedExpiresAndARepeatMovesOn) {
    Schedule("once", 60s);
    const auto daily = Schedule("daily", 60s, 24h);
    // Not Restart, because the two hours have to pass while no engine runs.
    Engine.reset();
    WallClock.Advance(2h);
    Delivered.clear();
    Start();
    EXPECT_EQ(Expired, (std::vector<std::string>{"once", "daily"}));
    EXPECT_TRUE(Delivered.empty());
    ASSERT_TRUE(Service->Pending().contains(daily));
    // Scheduled at 14:00 local time and first due at 14:01, the repeat is found late at 16:00 and
    // moves to 14:01 the next day. It keeps its time of day instead of counting 24 h from the
    // restart.
    EXPECT_EQ(Service->Pending().at(daily)->Notification.DeliveryTime, WallClock.LocalNow() - 2h + 60s + 24h);
}

TEST_F(LocalNotificationServiceThreadTest, ADamagedScheduleIsSetAsideAndTheServiceStartsEmpty) {
    Engine.reset();
    ASSERT_TRUE(engine::Files::WriteAllText(DataFolder() / LocalNotificationService::FILE_NAME, "{not json"));
    Start();
    EXPECT_TRUE(Service->Pending().empty());
    EXPECT_TRUE(engine::Files::Exists(DataFolder() /
                                      (std::string(LocalNotificationService::FILE_NAME) + ".damaged")));
    EXPECT_EQ(Schedule("fresh", 10s), 1);
}

TEST_F(LocalNotificationServiceThreadTest, IdsStayWithinTheirRangeWhateverTheScheduleHolds) {
    Engine.reset();
    // An hour ahead, so that no entry expires on loading and changes the counts below.
    const auto later = std::chrono::duration_cast<std::chrono::milliseconds>(
                           (WallClock.LocalNow() + 3600s).time_since_epoch())
                           .count();
    nlohmann::json pending = nlohmann::json::array();
    for (const nlohmann::json& id : {nlohmann::json(2147483647), nlohmann::json(1), nlohmann::json(0),
                                     nlohmann::json(-5), nlohmann::json(99999999999), nlohmann::json("7")})
        pending.push_back({{"id", id}, {"title", "t" + id.dump()}, {"deliveryLocalMs", later}});
    ASSERT_TRUE(
        engine::Files::WriteAllText(DataFolder() / LocalNotificationService::FILE_NAME,
                                    nlohmann::json{{"nextId", 2147483647}, {"pending", pending}}.dump()));
    // Capturing starts before the engine does, as the warnings come while the schedule is loaded.
    engine::ScopedLogCapture log;
    Start();
    // The two ids in range stay; each one out of range goes alone, with a warning.
    EXPECT_EQ(Service->Pending().size(), 2u);
    EXPECT_TRUE(Service->Pending().contains(2147483647));
    EXPECT_EQ(log->Find(engine::LogType::Warning, "outside 1-2147483647").size(), 4u);
    // After the largest id the count starts again at 1, skipping ids still pending.
    EXPECT_EQ(Schedule("next", 10s), 2);
    EXPECT_EQ(Schedule("after", 10s), 3);
}

}  // namespace
}  // namespace sdk::test
