#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "kernel/logging/ILog.h"
#include "kernel/logging/LogMethod.h"
#include "kernel/logging/Logger.h"

namespace kernel {

// The process-wide registry of named loggers. Set up on first use: the global level starts at
// Debug and the loggers named in "Config/LoggerConfig" (when the asset exists) are registered
// with their fixed levels, so a package's later GetLogger of such a name gets the configured one.
// Loggers are obtained on the main thread, so the registry takes no lock; loggers are never
// removed and references to them stay valid for the whole process.
class LogManager {
public:
    LogManager() = delete;

    // The logger registered under name, or a new one with levelFunc (none: the global level).
    // levelFunc is ignored when the name is already registered.
    static Logger& GetLogger(std::string_view name, Logger::LevelFunction levelFunc = {});
    // Registers a logger with a fixed level unless the name is taken.
    static void CreateLogger(std::string_view name, LogLevel level);

    // A write at that level through log, present only when log lets the level pass.
    static std::optional<LogMethod> Debug(const ILog& log);
    static std::optional<LogMethod> Info(const ILog& log);
    static std::optional<LogMethod> Warn(const ILog& log);
    static std::optional<LogMethod> Error(const ILog& log);
    static std::optional<LogMethod> Fatal(const ILog& log);

    // Readable and writable from any thread.
    static LogLevel GlobalLevel();
    static void SetGlobalLevel(LogLevel level);
};

}  // namespace kernel
