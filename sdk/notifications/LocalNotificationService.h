#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "sdk/notifications/GameNotification.h"

namespace sdk {

// The stand-in for the phone's local-notification service, as a component on the game's
// object. The schedule is kept in "notifications.json" in the persistent data folder, written
// atomically at every change. While the game runs, a notification that falls due (on the
// device's local clock) is shown through the desktop's notification command (the setting
// "sdk.notifications.command", "notify-send" by default; none when empty or not on PATH),
// started with an argument vector, never a shell; then Delivered is raised. A notification
// that fell due while the game was not running cannot have been shown: at initialization it
// is dropped from the schedule (a repeating one moves to its next time) and Expired is raised.
// Main thread, except the worker that waits for each started command.
class LocalNotificationService : public engine::Component {
public:
    static constexpr const char* FILE_NAME = "notifications.json";

    ~LocalNotificationService() override;

    // Loads the schedule, then calls onComplete; a routine to start on the owner's object.
    // Nothing is delivered before it has run.
    engine::Routine Initialize(std::vector<NotificationChannel> channels, std::function<void()> onComplete);
    bool Initialized() const { return _initialized; }

    // A notification on the first channel.
    GameNotification CreateNotification() const;
    // Gives the notification its id and keeps it. The entry lives until delivery or cancel.
    std::shared_ptr<PendingNotification> ScheduleNotification(GameNotification notification);
    void CancelNotification(std::int32_t id);
    // Removes the shown notifications of the game from view; the schedule stays.
    void DismissAllNotifications();

    const std::map<std::int32_t, std::shared_ptr<PendingNotification>>& Pending() const { return _pending; }

    engine::Event<const PendingNotification&>& LocalNotificationDelivered() { return _delivered; }
    engine::Event<const PendingNotification&>& LocalNotificationExpired() { return _expired; }

protected:
    void OnFrame() override;
    void OnApplicationQuit() override { Save(); }
    void OnTeardown() override { Save(); }

private:
    std::filesystem::path File() const;
    void Load();
    void Save();
    void Show(const GameNotification& notification);
    // The next id to hand out; ids in use are skipped.
    std::int32_t TakeId();

    std::vector<NotificationChannel> _channels;
    std::map<std::int32_t, std::shared_ptr<PendingNotification>> _pending;

    std::int32_t _nextId = 1;
    bool _initialized = false;
    bool _loaded = false;
    engine::Event<const PendingNotification&> _delivered;
    engine::Event<const PendingNotification&> _expired;

    std::mutex _mutex;
    std::vector<std::thread> _waiters;
};

}  // namespace sdk
