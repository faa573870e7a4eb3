#include "game/integrations/pingrel/Pingrel.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/flow/EngineExtensions.h"

namespace game {
namespace {

// A repeat interval as a time span is written: "02:00:00", "1.00:00:00".
std::string TimeSpanText(std::chrono::seconds span) {
    long long total = span.count();
    const bool negative = total < 0;
    if (negative) total = -total;
    const long long days = total / 86400;
    char text[48];
    if (days > 0) {
        std::snprintf(text, sizeof text, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "", days,
                      (total / 3600) % 24, (total / 60) % 60, total % 60);
    } else {
        std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", negative ? "-" : "", total / 3600,
                      (total / 60) % 60, total % 60);
    }
    return text;
}

}  // namespace

sdk::LocalNotificationService& Pingrel::GetService() {
    if (notificationManager) return *notificationManager;
    EngineExtensions::Log(this, "Creating the local notification service");
    auto& service = GetGameObject().AddComponent<sdk::LocalNotificationService>();
    notificationManager.Reset(&service);
    engine::Ref<sdk::LocalNotificationService> ref(&service);
    StartRoutine(service.Initialize({{CHANNEL_ID, CHANNEL_NAME, CHANNEL_DESCRIPTION}}, [ref] {
        if (ref) ref->DismissAllNotifications();
    }));
    engine::Ref<Pingrel> self(this);
    service.LocalNotificationDelivered().Subscribe([self](const sdk::PendingNotification& pending) {
        if (!self) return;
        self->_delivered.Raise(pending);
        engine::Log::Info("Local Notification Delivered: " + pending.Notification.Title);
    });
    service.LocalNotificationExpired().Subscribe([self](const sdk::PendingNotification& pending) {
        if (!self) return;
        self->_expired.Raise(pending);
        engine::Log::Info("Local Notification Expired: " + pending.Notification.Title);
    });
    return service;
}

void Pingrel::ScheduleNotification(std::chrono::seconds delay, const std::string& title,
                                   const std::string& msg, const std::optional<std::string>& notifIDPrefKey,
                                   bool isRepeating) {
    auto& service = GetService();
    sdk::GameNotification notification = service.CreateNotification();
    notification.Title = title;
    notification.Body = msg;
    notification.DeliveryTime = engine::Engine::Current().DeviceClock().LocalNow() + delay;
    if (isRepeating) notification.RepeatInterval = delay;
    Schedule(std::move(notification), notifIDPrefKey, true);
}

void Pingrel::ScheduleNotification(TimePoint localTime, const std::string& title, const std::string& msg,
                                   const std::optional<std::string>& notifIDPrefKey) {
    auto& service = GetService();
    sdk::GameNotification notification = service.CreateNotification();
    notification.Title = title;
    notification.Body = msg;
    notification.DeliveryTime = localTime;
    Schedule(std::move(notification), notifIDPrefKey, false);
}

void Pingrel::Schedule(sdk::GameNotification notification, const std::optional<std::string>& notifIDPrefKey,
                       bool logRepeat) {
    auto& service = GetService();
    auto& prefs = engine::Engine::Current().Prefs();
    // The one it replaces goes first, so the new one can never be the one cancelled.
    if (notifIDPrefKey && !notifIDPrefKey->empty())
        service.CancelNotification(prefs.GetInt(*notifIDPrefKey, 0));

    const std::optional<std::chrono::seconds> repeat = notification.RepeatInterval;
    auto pending = service.ScheduleNotification(std::move(notification));
    pending->Reschedule = true;
    const sdk::GameNotification& scheduled = pending->Notification;
    std::string line = "Notification Scheduled: " + scheduled.Title + " " + scheduled.Body + " " +
                       (pending->Reschedule ? "True" : "False");
    if (logRepeat) line += " " + (repeat ? TimeSpanText(*repeat) : std::string());
    engine::Log::Info(line);

    if (notifIDPrefKey && !notifIDPrefKey->empty() && scheduled.Id)
        prefs.SetInt(*notifIDPrefKey, *scheduled.Id);
}

void Pingrel::CancelNotification(std::int32_t id) {
    GetService().CancelNotification(id);
}

void Pingrel::TestNotification() {
    ScheduleNotification(std::chrono::minutes(1), "Hello", "Hope you are well.", std::nullopt, false);
}

}  // namespace game
