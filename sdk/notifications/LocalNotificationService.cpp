#include "sdk/notifications/LocalNotificationService.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Files.h"

extern char** environ;

namespace sdk {
namespace {

// Ids run from 1 to the largest 32-bit one and then start again at 1.
constexpr std::int32_t MAX_ID = std::numeric_limits<std::int32_t>::max();

std::int32_t After(std::int32_t id) {
    return id >= MAX_ID ? 1 : id + 1;
}

// A stored id, when it is a whole number within 1 to MAX_ID.
std::optional<std::int32_t> IdIn(const nlohmann::json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        const auto id = value.get<std::uint64_t>();
        if (id < 1 || id > static_cast<std::uint64_t>(MAX_ID)) return std::nullopt;
        return static_cast<std::int32_t>(id);
    }
    const auto id = value.get<std::int64_t>();
    if (id < 1 || id > MAX_ID) return std::nullopt;
    return static_cast<std::int32_t>(id);
}

using TimePoint = GameNotification::TimePoint;

std::int64_t ToMillis(TimePoint time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

TimePoint FromMillis(std::int64_t millis) {
    return TimePoint(std::chrono::milliseconds(millis));
}

TimePoint LocalNow() {
    return engine::Engine::Current().DeviceClock().LocalNow();
}

// The program to start for `command`: itself when it names a path, else the first executable
// of that name on PATH; empty when there is none.
std::string FindProgram(const std::string& command) {
    if (command.empty()) return {};
    if (command.find('/') != std::string::npos) return ::access(command.c_str(), X_OK) == 0 ? command : "";
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + command;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Moves a repeating notification past `now`; false for one that does not repeat.
bool AdvancePast(GameNotification& notification, TimePoint now) {
    if (!notification.RepeatInterval || notification.RepeatInterval->count() <= 0) return false;
    const auto interval = *notification.RepeatInterval;
    const auto behind = now - notification.DeliveryTime;
    const auto steps = behind / interval + 1;
    notification.DeliveryTime += interval * steps;
    return true;
}

}  // namespace

LocalNotificationService::~LocalNotificationService() {
    std::vector<std::thread> waiters;
    {
        std::lock_guard lock(_mutex);
        waiters = std::move(_waiters);
    }
    for (auto& waiter : waiters) waiter.join();
}

engine::Routine LocalNotificationService::Initialize(std::vector<NotificationChannel> channels,
                                                     std::function<void()> onComplete) {
    _channels = std::move(channels);
    Load();
    // Expired entries are reported a frame later, once the owner has subscribed.
    std::vector<PendingNotification> expired;
    const TimePoint now = LocalNow();
    for (auto it = _pending.begin(); it != _pending.end();) {
        PendingNotification& entry = *it->second;
        if (entry.Notification.DeliveryTime > now) {
            ++it;
            continue;
        }
        expired.push_back(entry);
        if (AdvancePast(entry.Notification, now)) {
            ++it;
        } else {
            it = _pending.erase(it);
        }
    }
    if (!expired.empty()) Save();
    co_await engine::NextFrame();
    _initialized = true;
    for (const auto& entry : expired) _expired.Raise(entry);
    if (onComplete) onComplete();
}

GameNotification LocalNotificationService::CreateNotification() const {
    GameNotification notification;
    if (!_channels.empty()) notification.ChannelId = _channels.front().Id;
    return notification;
}

std::shared_ptr<PendingNotification> LocalNotificationService::ScheduleNotification(
    GameNotification notification) {
    Load();
    notification.Id = TakeId();
    auto entry = std::make_shared<PendingNotification>(PendingNotification{std::move(notification), false});
    _pending[*entry->Notification.Id] = entry;
    Save();
    return entry;
}

void LocalNotificationService::CancelNotification(std::int32_t id) {
    Load();
    if (_pending.erase(id) > 0) Save();
}

void LocalNotificationService::DismissAllNotifications() {
    // The desktop's notification command offers no way to take a shown notification back.
}

void LocalNotificationService::OnFrame() {
    if (!_initialized || _pending.empty()) return;
    const TimePoint now = LocalNow();
    std::vector<PendingNotification> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        PendingNotification& entry = *it->second;
        if (entry.Notification.DeliveryTime > now) {
            ++it;
            continue;
        }
        due.push_back(entry);
        if (AdvancePast(entry.Notification, now)) {
            ++it;
        } else {
            it = _pending.erase(it);
        }
    }
    if (due.empty()) return;
    Save();
    std::stable_sort(due.begin(), due.end(), [](const PendingNotification& a, const PendingNotification& b) {
        return a.Notification.DeliveryTime < b.Notification.DeliveryTime;
    });
    for (const auto& entry : due) {
        Show(entry.Notification);
        _delivered.Raise(entry);
    }
}

std::filesystem::path LocalNotificationService::File() const {
    return engine::Engine::Current().Folders().PersistentDataPath() / FILE_NAME;
}

void LocalNotificationService::Load() {
    if (_loaded) return;
    _loaded = true;
    const auto path = File();
    if (!engine::Files::Exists(path)) return;
    const auto text = engine::Files::ReadAllText(path);
    if (!text) return;
    try {
        const auto document = nlohmann::json::parse(*text);
        _nextId = IdIn(document.value("nextId", nlohmann::json(1))).value_or(1);
        for (const auto& item : document.at("pending")) {
            auto entry = std::make_shared<PendingNotification>();
            GameNotification& notification = entry->Notification;
            const auto id = IdIn(item.at("id"));
            if (!id) {
                engine::Log::Warning("Notification schedule " + path.string() +
                                     ": dropped an entry with the id " + item.at("id").dump() +
                                     ", outside 1-2147483647");
                continue;
            }
            notification.Id = *id;
            notification.Title = item.value("title", "");
            notification.Body = item.value("body", "");
            notification.ChannelId = item.value("channel", "");
            notification.DeliveryTime = FromMillis(item.at("deliveryLocalMs").get<std::int64_t>());
            if (item.contains("repeatSeconds"))
                notification.RepeatInterval =
                    std::chrono::seconds(item.at("repeatSeconds").get<std::int64_t>());
            entry->Reschedule = item.value("reschedule", false);
            if (*notification.Id >= _nextId) _nextId = After(*notification.Id);
            _pending[*notification.Id] = entry;
        }
    } catch (const std::exception& error) {
        // A damaged schedule is kept aside for a look, and the game starts with none.
        engine::Log::Error("Notification schedule " + path.string() + " is damaged (" + error.what() +
                           "); starting with an empty one.");
        std::error_code ignored;
        std::filesystem::rename(path, path.string() + ".damaged", ignored);
        _pending.clear();
    }
}

std::int32_t LocalNotificationService::TakeId() {
    // Never 2^31 pending, so a free id is always found.
    for (;;) {
        const std::int32_t id = _nextId;
        _nextId = After(id);
        if (!_pending.contains(id)) return id;
    }
}

void LocalNotificationService::Save() {
    if (!_loaded) return;
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& [id, entry] : _pending) {
        const GameNotification& notification = entry->Notification;
        nlohmann::json item = {{"id", id},
                               {"title", notification.Title},
                               {"body", notification.Body},
                               {"channel", notification.ChannelId},
                               {"deliveryLocalMs", ToMillis(notification.DeliveryTime)},
                               {"reschedule", entry->Reschedule}};
        if (notification.RepeatInterval) item["repeatSeconds"] = notification.RepeatInterval->count();
        pending.push_back(item);
    }
    const nlohmann::json document = {{"nextId", _nextId}, {"pending", pending}};
    engine::Files::WriteAllText(File(),
                                document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalNotificationService::Show(const GameNotification& notification) {
    const std::string command =
        engine::Engine::Current().GetSettings().GetString("sdk.notifications.command", "notify-send");
    const std::string program = FindProgram(command);
    if (program.empty()) return;
    const std::string appName = "--app-name=" + engine::Engine::Current().Folders().AppId();
    // "--" ends the options, so a title that starts with '-' is shown, not parsed.
    std::vector<std::string> arguments{program, appName, "--", notification.Title, notification.Body};
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        engine::Log::Warning("Cannot start " + program + " to show a notification");
        return;
    }
    std::lock_guard lock(_mutex);
    _waiters.emplace_back([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    });
}

}  // namespace sdk
