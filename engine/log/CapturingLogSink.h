#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

// Keeps every entry it is given, for tests to read.
class CapturingLogSink : public ILogSink {
public:
    void Write(const LogEntry& entry) override;

    std::vector<LogEntry> Entries() const;
    // Entries of one type whose message contains the text.
    std::vector<LogEntry> Find(LogType type, std::string_view text = {}) const;
    bool Contains(LogType type, std::string_view text = {}) const { return !Find(type, text).empty(); }
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

// Installs a capturing sink for the lifetime of the object.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    CapturingLogSink& Sink() { return *_sink; }
    CapturingLogSink* operator->() { return _sink.get(); }

private:
    std::shared_ptr<CapturingLogSink> _sink;
};

}  // namespace engine
