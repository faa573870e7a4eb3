/*
 * Each log call becomes one LogEntry, which Log::Write hands to the installed sinks in the order
 * they were added. The sink list is process-wide and guarded by one mutex, held while the sinks
 * run, so a sink must not call Log from its own Write. The capturing sink has a second mutex of
 * its own, which lets a test read entries while other threads still log. ScopedLogCapture ties
 * such a sink's place in the list to its own lifetime.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/base/TypeName.h"
#include "engine/log/CapturingLogSink.h"

namespace engine {
namespace {

// Has no lock of its own: _minimum is read in Write and changed in SetStderrLevel, both under the
// LogState mutex.
class StderrLogSink : public ILogSink {
public:
    void Write(const LogEntry& entry) override {
        // Relies on the LogType values rising with severity.
        if (entry.Type < _minimum) return;
        std::string line(ToString(entry.Type));
        if (!entry.Tag.empty()) line += " [" + entry.Tag + "]";
        line += ": " + entry.Message;
        if (!entry.Context.Name.empty()) line += " (" + entry.Context.Name + ")";
        line += '\n';
        // The whole line goes out in one call, and by length, so a zero byte in a message does not
        // cut it short.
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    LogType _minimum = LogType::Warning;
};

struct LogState {
    std::mutex mutex;
    std::shared_ptr<StderrLogSink> stderrSink = std::make_shared<StderrLogSink>();
    // Built from stderrSink, so it must stay declared after it. The separate typed pointer lets
    // SetStderrLevel reach _minimum.
    std::vector<std::shared_ptr<ILogSink>> sinks{stderrSink};
};

LogState& State() {
    // Created on first use, which lets static initialisers in other source files log before main.
    static LogState state;
    return state;
}

}  // namespace

std::string_view ToString(LogType type) {
    switch (type) {
        case LogType::Info:
            return "Info";
        case LogType::Warning:
            return "Warning";
        case LogType::Error:
            return "Error";
        case LogType::Exception:
            return "Exception";
    }
    return "Unknown";
}

std::string Printable(std::string_view text, std::size_t limit) {
    static constexpr char HEX[] = "0123456789abcdef";
    // Counts bytes of input, so escapes can make the result longer than limit. With limit 2, "a"
    // followed by the two-byte C3 A9 stops on A9, steps back to C3 and gives "a...".
    std::size_t end = std::min(text.size(), limit);
    // Back to the start of a character cut in two.
    if (end < text.size())
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    std::string shown;
    shown.reserve(end + 8);
    for (std::size_t i = 0; i < end; ++i) {
        // Unsigned, or UTF-8 bytes from 0x80 up could be negative, pass the control character test
        // and index HEX out of range.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c < 0x20 || c == 0x7f) {
            shown += "\\x";
            shown += HEX[c >> 4];
            shown += HEX[c & 0xf];
        } else {
            shown += static_cast<char>(c);
        }
    }
    if (end < text.size()) shown += "...";
    return shown;
}

std::string DescribeException(const std::exception& exception) {
    // typeid on a polymorphic reference yields the thrown object's dynamic type, not
    // std::exception.
    return SimpleTypeName(typeid(exception)) + ": " + exception.what();
}

void Log::Write(LogType type, std::string_view tag, std::string_view message, LogContext context) noexcept {
    // Logging never ends the process or the caller's work: a sink that fails (a closed pipe,
    // no memory, a throwing test sink) loses that entry only.
    try {
        // Built inside the outer try because copying the strings can throw, and this function is
        // noexcept.
        LogEntry entry{type, std::string(tag), std::string(message), std::move(context)};
        auto& state = State();
        std::lock_guard lock(state.mutex);
        for (auto& sink : state.sinks) {
            // Caught per sink, so the sinks after a failing one still get the entry.
            try {
                sink->Write(entry);
            } catch (...) {
            }
        }
    } catch (...) {
    }
}

void Log::Info(std::string_view message, LogContext context) {
    Write(LogType::Info, {}, message, std::move(context));
}
void Log::Warning(std::string_view message, LogContext context) {
    Write(LogType::Warning, {}, message, std::move(context));
}
void Log::Error(std::string_view message, LogContext context) {
    Write(LogType::Error, {}, message, std::move(context));
}
void Log::Exception(const std::exception& exception, LogContext context) {
    Write(LogType::Exception, {}, DescribeException(exception), std::move(context));
}
void Log::Exception(std::string_view description, LogContext context) {
    Write(LogType::Exception, {}, description, std::move(context));
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Removes every copy of the pointer, and does nothing when it is absent. Since Write holds the
    // same mutex, no Write through Log is still running in the sink once this returns.
    std::erase(state.sinks, sink);
}

void Log::SetStderrLevel(LogType minimum) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrSink->_minimum = minimum;
}

void CapturingLogSink::Write(const LogEntry& entry) {
    std::lock_guard lock(_mutex);
    _entries.push_back(entry);
}

std::vector<LogEntry> CapturingLogSink::Entries() const {
    std::lock_guard lock(_mutex);
    // A copy made under the lock, which later writes or Clear do not affect.
    return _entries;
}

std::vector<LogEntry> CapturingLogSink::Find(LogType type, std::string_view text) const {
    std::lock_guard lock(_mutex);
    std::vector<LogEntry> found;
    for (const auto& entry : _entries)
        if (entry.Type == type && entry.Message.find(text) != std::string::npos) found.push_back(entry);
    return found;
}

void CapturingLogSink::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

ScopedLogCapture::ScopedLogCapture() : _sink(std::make_shared<CapturingLogSink>()) {
    // Joins the sinks already there, so stderr output goes on during a capture.
    Log::AddSink(_sink);
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(_sink);
}

}  // namespace engine
