#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Info = 0, Warning = 1, Error = 2, Exception = 3 };

std::string_view ToString(LogType type);

// What a log entry was about: the name of the object it came from, when there was one.
struct LogContext {
    std::string Name;
    const void* Object = nullptr;
};

struct LogEntry {
    LogType Type = LogType::Info;
    std::string Tag;
    std::string Message;
    LogContext Context;
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// The platform log. Process-wide, like the device log it stands for; safe to call from any
// thread. Entries go to every installed sink; a new process has one stderr sink that shows
// warnings and worse.
class Log {
public:
    static void Info(std::string_view message, LogContext context = {});
    static void Warning(std::string_view message, LogContext context = {});
    static void Error(std::string_view message, LogContext context = {});
    static void Exception(const std::exception& exception, LogContext context = {});
    // For an exception caught as `...` or one that is not a std::exception.
    static void Exception(std::string_view description, LogContext context = {});

    // Never throws, whatever a sink does.
    static void Write(LogType type, std::string_view tag, std::string_view message,
                      LogContext context = {}) noexcept;

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);

    // The least severe type the stderr sink shows.
    static void SetStderrLevel(LogType minimum);
};

// Outside text (a script's word, a template's name) as a log line may show it: control
// characters escaped, so that a stray byte cannot rewrite the terminal or forge a line, and cut
// to `limit` bytes with "..." after, never inside a UTF-8 character.
std::string Printable(std::string_view text, std::size_t limit = 40);

// The text an exception entry carries: its type's simple name and what() ("runtime_error: boom").
std::string DescribeException(const std::exception& exception);

}  // namespace engine
