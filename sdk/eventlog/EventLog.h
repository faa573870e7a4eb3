#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/EngineSystem.h"

namespace sdk {

// What the analytics stand-ins report, as JSON lines in "events.jsonl" in the persistent data
// folder, so a user or a test can read what the game sent. Each line is one object:
//
//   {"time":"2030-06-02T12:00:00.000Z","sdk":"firebase","kind":"event","name":"...",...}
//
// A line goes out in one write on a file opened for appending, so it is whole and on disk
// (in the system's cache) before Append returns, even when the game is killed right after.
// A line that would take the file past the setting "sdk.eventLog.maxBytes" first moves it to
// "events.jsonl.1" (replacing the one before), so the log never grows without end. Only a
// regular file is written: anything else in its place (a FIFO, a device, a folder) is an error
// line and the game goes on without the log. One per engine (Engine::System<EventLog>()).
// Main thread only.
class EventLog final : public engine::EngineSystem {
public:
    static constexpr const char* FILE_NAME = "events.jsonl";
    static constexpr const char* ROTATED_SUFFIX = ".1";
    static constexpr const char* MAX_BYTES_SETTING = "sdk.eventLog.maxBytes";
    static constexpr double DEFAULT_MAX_BYTES = 8 << 20;

    explicit EventLog(engine::Engine& engine);
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // The current engine's log.
    static EventLog& Current();

    // `fields` (an object) follows the time, the sdk and the kind. A failed write is logged
    // once and the game goes on.
    void Append(std::string_view sdk, std::string_view kind,
                const nlohmann::json& fields = nlohmann::json::object());

    const std::filesystem::path& File() const { return _file; }

private:
    // Opens the file for appending, or logs why not; false then.
    bool Open();
    void Rotate();

    engine::Engine& _engine;
    std::filesystem::path _file;
    std::uintmax_t _maxBytes;
    std::uintmax_t _size = 0;
    int _fd = -1;
    bool _failureLogged = false;
};

}  // namespace sdk
