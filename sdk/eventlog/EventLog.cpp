#include "sdk/eventlog/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace sdk {
namespace {

std::string IsoUtc(engine::WallClock::TimePoint time) {
    using namespace std::chrono;
    const auto millis = duration_cast<milliseconds>(time.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char full[48];
    std::snprintf(full, sizeof full, "%s.%03dZ", text, static_cast<int>(millis % 1000));
    return full;
}

std::uintmax_t MaxBytes(const engine::Settings& settings) {
    const double bytes = settings.GetDouble(EventLog::MAX_BYTES_SETTING, EventLog::DEFAULT_MAX_BYTES);
    // Below one line's worth the log would rotate at every line; a nonsense value is the default.
    if (!(bytes >= 4096)) return static_cast<std::uintmax_t>(EventLog::DEFAULT_MAX_BYTES);
    return bytes < 0x1p63 ? static_cast<std::uintmax_t>(bytes) : std::uintmax_t{1} << 63;
}

}  // namespace

EventLog::EventLog(engine::Engine& engine)
    : _engine(engine),
      _file(engine.Folders().PersistentDataPath() / FILE_NAME),
      _maxBytes(MaxBytes(engine.GetSettings())) {
    if (!Open()) _failureLogged = true;
}

bool EventLog::Open() {
    // Non-blocking, so that a FIFO in the file's place cannot hold the open; it is refused below.
    _fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (_fd < 0) {
        engine::Log::Error("Cannot open " + _file.string() + ": " + std::strerror(errno));
        return false;
    }
    struct stat status {};
    if (::fstat(_fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        engine::Log::Error("Cannot open " + _file.string() + ": not a regular file; no events are written");
        ::close(_fd);
        _fd = -1;
        return false;
    }
    _size = static_cast<std::uintmax_t>(status.st_size);
    return true;
}

void EventLog::Rotate() {
    ::close(_fd);
    _fd = -1;
    std::error_code error;
    std::filesystem::rename(_file, _file.string() + ROTATED_SUFFIX, error);
    if (error) {
        engine::Log::Error("Cannot rotate " + _file.string() + ": " + error.message() +
                           "; no more events are written");
        _failureLogged = true;
        return;
    }
    if (!Open()) _failureLogged = true;
}

EventLog::~EventLog() {
    if (_fd >= 0) ::close(_fd);
}

EventLog& EventLog::Current() {
    return engine::Engine::Current().System<EventLog>();
}

void EventLog::Append(std::string_view sdk, std::string_view kind, const nlohmann::json& fields) {
    if (_fd < 0) return;
    nlohmann::ordered_json line;
    line["time"] = IsoUtc(_engine.DeviceClock().UtcNow());
    line["sdk"] = sdk;
    line["kind"] = kind;
    for (const auto& [key, value] : fields.items()) line[key] = value;
    // Invalid UTF-8 from a caller becomes U+FFFD instead of losing the line.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\n');
    if (_size > 0 && _size + text.size() > _maxBytes) {
        Rotate();
        if (_fd < 0) return;
    }
    // O_APPEND makes each write land at the end as one piece; a short write (a full disk) is
    // continued so the line is not cut short while room remains.
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(_fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (!_failureLogged)
                engine::Log::Error("Cannot write " + _file.string() + ": " + std::strerror(errno));
            _failureLogged = true;
            return;
        }
        written += static_cast<std::size_t>(n);
        _size += static_cast<std::uintmax_t>(n);
    }
}

}  // namespace sdk
