/*
 * Filters log lines by level, builds their text and passes them to the platform log. The public
 * methods at each severity are thin forwards to Write or WriteFormat, which check the gates first,
 * then put together prefix, body and application identifier, and end in Emit. The process-wide
 * level comes from LogManager and is read afresh for each line, so a change reaches existing
 * loggers at once. Name and level function stay fixed after construction, and the cached
 * identifier, shared by all loggers, is guarded by a mutex.
 */
#include "kernel/logging/Logger.h"

#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "kernel/logging/LogManager.h"
#include "platform/text/Format.h"

namespace kernel {
namespace {

// Off has the highest value, so as a line's level it would satisfy every threshold comparison;
// this range check keeps it out.
bool IsWritable(LogLevel level) {
    return level >= LogLevel::Debug && level <= LogLevel::Fatal;
}

// Five severities fold into three platform types: Debug joins Info, and Fatal joins Error.
engine::LogType PlatformType(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
        case LogLevel::Info:
            return engine::LogType::Info;
        case LogLevel::Warn:
            return engine::LogType::Warning;
        default:
            return engine::LogType::Error;
    }
}

// Strings are copied as they are; other values are rendered by the formatter. Being an argument
// and not the format text, a message with braces in it is not read as placeholders.
std::string TextOf(const platform::FormatArg& message) {
    if (message.IsNull()) return {};
    if (const auto* text = std::get_if<std::string>(&message.Value())) return *text;
    if (const auto* view = std::get_if<std::string_view>(&message.Value())) return std::string(*view);
    return platform::Format("{0}", std::vector<platform::FormatArg>{message});
}

// Fatal shares the platform type of Error, so this mark is what tells the two apart in the output.
std::string Prefix(LogLevel level) {
    return level == LogLevel::Fatal ? "[!] " : "";
}

}  // namespace

// The fallback calls GlobalLevel at each check and not during construction, so a later
// SetGlobalLevel applies to this logger too.
Logger::Logger(std::string name, LevelFunction levelFunc)
    : _name(std::move(name)),
      _levelFunc(levelFunc ? std::move(levelFunc) : LevelFunction([] { return LogManager::GlobalLevel(); })) {
}

// The level is captured by value and cannot change afterwards, though the process-wide level still
// applies on top of it.
Logger::Logger(std::string name, LogLevel level)
    : _name(std::move(name)), _levelFunc([level] { return level; }) {}

// Calls the level function each time, so a supplied function may give a different answer from one
// call to the next. The process-wide level is not mixed in.
LogLevel Logger::Level() const {
    return _levelFunc();
}

// Both thresholds must be at or below the line's level. With the process-wide level at Warn (2)
// and the logger at Debug (0), an Info line (1) stops at 2 <= 1, while an Error line (3) passes
// both. A threshold of Off (5) exceeds even Fatal (4), so nothing passes.
bool Logger::IsEnabled(LogLevel level) const {
    // The level function is asked only once the global level let the line through.
    return IsWritable(level) && LogManager::GlobalLevel() <= level && _levelFunc() <= level;
}

std::string Logger::ApplicationIdentifier() {
    // Kept from the first engine seen; until one exists the lines carry an empty identifier.
    static std::mutex mutex;
    // An empty optional means no engine has been seen yet, which keeps that state distinct from an
    // engine whose identifier is an empty string.
    static std::optional<std::string> identifier;
    // Lines may come from several threads, so testing, filling and copying the identifier happen
    // under one lock. The result is returned by value and needs no lock afterwards.
    std::lock_guard lock(mutex);
    if (!identifier && engine::Engine::HasCurrent()) identifier = engine::Engine::Current().Folders().AppId();
    return identifier.value_or(std::string());
}

// The exception and context are optional and may be null. The gate comes first, so a stopped line
// neither renders its message nor takes the identifier lock.
void Logger::Write(LogLevel level, const platform::FormatArg& message, const std::exception* exception,
                   const engine::Object* context) const {
    if (!IsEnabled(level)) return;
    // A Fatal message "disk full" with identifier "app" becomes "[!] disk full", then "[app]" on a
    // second line. With no engine yet, the second line is "[]".
    Emit(level, Prefix(level) + TextOf(message) + "\n[" + ApplicationIdentifier() + "]", exception, context);
}

// Since the gate precedes formatting, a bad format text throws only when its level is enabled, and
// can go unnoticed while the level is off.
void Logger::WriteFormat(LogLevel level, std::string_view format,
                         const std::vector<platform::FormatArg>& args, const engine::Object* context) const {
    if (!IsEnabled(level)) return;
    // Only the caller's text is formatted; prefix and identifier are joined on afterwards, so
    // braces in the identifier cannot disturb the placeholders.
    std::string body = platform::Format(format, args);
    Emit(level, Prefix(level) + body + "\n[" + ApplicationIdentifier() + "] ", nullptr, context);
}

// Checks no level itself, so callers must have passed IsEnabled first.
void Logger::Emit(LogLevel level, const std::string& text, const std::exception* exception,
                  const engine::Object* context) const {
    // Built once and used for both entries, so the message and its exception point to the same
    // object.
    engine::LogContext logContext = context ? context->Context() : engine::LogContext{};
    engine::Log::Write(PlatformType(level), _name, text, logContext);
    // The exception becomes a second entry of its own type under the same tag, following the
    // message; the two are separate writes, not one combined text.
    if (exception)
        engine::Log::Write(engine::LogType::Exception, _name, engine::DescribeException(*exception),
                           logContext);
}

// From here on, the interface forms pass a null context, and those without an exception pass null
// for that as well.
void Logger::Debug(const platform::FormatArg& message) const {
    Write(LogLevel::Debug, message, nullptr, nullptr);
}
// The exception's address is used only during the call, so a reference to one being handled in a
// catch block is enough.
void Logger::Debug(const platform::FormatArg& message, const std::exception& exception) const {
    Write(LogLevel::Debug, message, &exception, nullptr);
}
void Logger::DebugFormat(std::string_view format, const std::vector<platform::FormatArg>& args) const {
    WriteFormat(LogLevel::Debug, format, args, nullptr);
}
void Logger::Info(const platform::FormatArg& message) const {
    Write(LogLevel::Info, message, nullptr, nullptr);
}
void Logger::Info(const platform::FormatArg& message, const std::exception& exception) const {
    Write(LogLevel::Info, message, &exception, nullptr);
}
void Logger::InfoFormat(std::string_view format, const std::vector<platform::FormatArg>& args) const {
    WriteFormat(LogLevel::Info, format, args, nullptr);
}
void Logger::Warn(const platform::FormatArg& message) const {
    Write(LogLevel::Warn, message, nullptr, nullptr);
}
void Logger::Warn(const platform::FormatArg& message, const std::exception& exception) const {
    Write(LogLevel::Warn, message, &exception, nullptr);
}
void Logger::WarnFormat(std::string_view format, const std::vector<platform::FormatArg>& args) const {
    WriteFormat(LogLevel::Warn, format, args, nullptr);
}
void Logger::Error(const platform::FormatArg& message) const {
    Write(LogLevel::Error, message, nullptr, nullptr);
}
void Logger::Error(const platform::FormatArg& message, const std::exception& exception) const {
    Write(LogLevel::Error, message, &exception, nullptr);
}
void Logger::ErrorFormat(std::string_view format, const std::vector<platform::FormatArg>& args) const {
    WriteFormat(LogLevel::Error, format, args, nullptr);
}
void Logger::Fatal(const platform::FormatArg& message) const {
    Write(LogLevel::Fatal, message, nullptr, nullptr);
}
void Logger::Fatal(const platform::FormatArg& message, const std::exception& exception) const {
    Write(LogLevel::Fatal, message, &exception, nullptr);
}
void Logger::FatalFormat(std::string_view format, const std::vector<platform::FormatArg>& args) const {
    WriteFormat(LogLevel::Fatal, format, args, nullptr);
}

// The context forms belong to Logger and not to ILog, so callers need the concrete type or a
// LogMethod to reach them. A null context gives the same result as the form without one.
void Logger::Debug(const platform::FormatArg& message, const engine::Object* context) const {
    Write(LogLevel::Debug, message, nullptr, context);
}
void Logger::Debug(const platform::FormatArg& message, const std::exception& exception,
                   const engine::Object* context) const {
    Write(LogLevel::Debug, message, &exception, context);
}
// Here the context comes first, before the format text, unlike in the message forms, where it is
// last.
void Logger::DebugFormat(const engine::Object* context, std::string_view format,
                         const std::vector<platform::FormatArg>& args) const {
    WriteFormat(LogLevel::Debug, format, args, context);
}
void Logger::Info(const platform::FormatArg& message, const engine::Object* context) const {
    Write(LogLevel::Info, message, nullptr, context);
}
void Logger::Info(const platform::FormatArg& message, const std::exception& exception,
                  const engine::Object* context) const {
    Write(LogLevel::Info, message, &exception, context);
}
void Logger::InfoFormat(const engine::Object* context, std::string_view format,
                        const std::vector<platform::FormatArg>& args) const {
    WriteFormat(LogLevel::Info, format, args, context);
}
void Logger::Warn(const platform::FormatArg& message, const engine::Object* context) const {
    Write(LogLevel::Warn, message, nullptr, context);
}
void Logger::Warn(const platform::FormatArg& message, const std::exception& exception,
                  const engine::Object* context) const {
    Write(LogLevel::Warn, message, &exception, context);
}
void Logger::WarnFormat(const engine::Object* context, std::string_view format,
                        const std::vector<platform::FormatArg>& args) const {
    WriteFormat(LogLevel::Warn, format, args, context);
}
void Logger::Error(const platform::FormatArg& message, const engine::Object* context) const {
    Write(LogLevel::Error, message, nullptr, context);
}
void Logger::Error(const platform::FormatArg& message, const std::exception& exception,
                   const engine::Object* context) const {
    Write(LogLevel::Error, message, &exception, context);
}
void Logger::ErrorFormat(const engine::Object* context, std::string_view format,
                         const std::vector<platform::FormatArg>& args) const {
    WriteFormat(LogLevel::Error, format, args, context);
}
void Logger::Fatal(const platform::FormatArg& message, const engine::Object* context) const {
    Write(LogLevel::Fatal, message, nullptr, context);
}
void Logger::Fatal(const platform::FormatArg& message, const std::exception& exception,
                   const engine::Object* context) const {
    Write(LogLevel::Fatal, message, &exception, context);
}
// Fatal only writes a marked line; nothing here ends the process, and control returns to the
// caller.
void Logger::FatalFormat(const engine::Object* context, std::string_view format,
                         const std::vector<platform::FormatArg>& args) const {
    WriteFormat(LogLevel::Fatal, format, args, context);
}

}  // namespace kernel
