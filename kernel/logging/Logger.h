#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "kernel/logging/ILog.h"

namespace kernel {

// A named logger writing to the platform log under its name as tag. A line passes when both the
// process-wide level and the logger's own level let it; a closed gate builds no text at all.
// Lines may be written from any thread.
class Logger : public ILog {
public:
    using LevelFunction = std::function<LogLevel()>;

    // Without a level function the logger follows LogManager's process-wide level.
    explicit Logger(std::string name, LevelFunction levelFunc = {});
    Logger(std::string name, LogLevel level);
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    const std::string& Name() const { return _name; }
    const LevelFunction& LevelFunc() const { return _levelFunc; }

    LogLevel Level() const override;
    // Whether a line of that level passes both gates; false for Off.
    bool IsEnabled(LogLevel level) const;

    void Debug(const platform::FormatArg& message) const override;
    void Debug(const platform::FormatArg& message, const std::exception& exception) const override;
    void DebugFormat(std::string_view format, const std::vector<platform::FormatArg>& args) const override;
    void Info(const platform::FormatArg& message) const override;
    void Info(const platform::FormatArg& message, const std::exception& exception) const override;
    void InfoFormat(std::string_view format, const std::vector<platform::FormatArg>& args) const override;
    void Warn(const platform::FormatArg& message) const override;
    void Warn(const platform::FormatArg& message, const std::exception& exception) const override;
    void WarnFormat(std::string_view format, const std::vector<platform::FormatArg>& args) const override;
    void Error(const platform::FormatArg& message) const override;
    void Error(const platform::FormatArg& message, const std::exception& exception) const override;
    void ErrorFormat(std::string_view format, const std::vector<platform::FormatArg>& args) const override;
    void Fatal(const platform::FormatArg& message) const override;
    void Fatal(const platform::FormatArg& message, const std::exception& exception) const override;
    void FatalFormat(std::string_view format, const std::vector<platform::FormatArg>& args) const override;

    // The same with the scene object the entry concerns, handed to the platform log.
    void Debug(const platform::FormatArg& message, const engine::Object* context) const;
    void Debug(const platform::FormatArg& message, const std::exception& exception,
               const engine::Object* context) const;
    void DebugFormat(const engine::Object* context, std::string_view format,
                     const std::vector<platform::FormatArg>& args) const;
    void Info(const platform::FormatArg& message, const engine::Object* context) const;
    void Info(const platform::FormatArg& message, const std::exception& exception,
              const engine::Object* context) const;
    void InfoFormat(const engine::Object* context, std::string_view format,
                    const std::vector<platform::FormatArg>& args) const;
    void Warn(const platform::FormatArg& message, const engine::Object* context) const;
    void Warn(const platform::FormatArg& message, const std::exception& exception,
              const engine::Object* context) const;
    void WarnFormat(const engine::Object* context, std::string_view format,
                    const std::vector<platform::FormatArg>& args) const;
    void Error(const platform::FormatArg& message, const engine::Object* context) const;
    void Error(const platform::FormatArg& message, const std::exception& exception,
               const engine::Object* context) const;
    void ErrorFormat(const engine::Object* context, std::string_view format,
                     const std::vector<platform::FormatArg>& args) const;
    void Fatal(const platform::FormatArg& message, const engine::Object* context) const;
    void Fatal(const platform::FormatArg& message, const std::exception& exception,
               const engine::Object* context) const;
    void FatalFormat(const engine::Object* context, std::string_view format,
                     const std::vector<platform::FormatArg>& args) const;

    bool IsDebugEnabled() const override { return IsEnabled(LogLevel::Debug); }
    bool IsInfoEnabled() const override { return IsEnabled(LogLevel::Info); }
    bool IsWarnEnabled() const override { return IsEnabled(LogLevel::Warn); }
    bool IsErrorEnabled() const override { return IsEnabled(LogLevel::Error); }
    bool IsFatalEnabled() const override { return IsEnabled(LogLevel::Fatal); }

    // The generic writers behind the operations above; levels outside Debug..Fatal write nothing.
    void Write(LogLevel level, const platform::FormatArg& message, const std::exception* exception,
               const engine::Object* context) const;
    // Throws platform::FormatError for a bad format text, before anything is written.
    void WriteFormat(LogLevel level, std::string_view format, const std::vector<platform::FormatArg>& args,
                     const engine::Object* context) const;

    // The identifier every line ends with, read from the running engine once and then kept.
    static std::string ApplicationIdentifier();

private:
    void Emit(LogLevel level, const std::string& text, const std::exception* exception,
              const engine::Object* context) const;

    std::string _name;
    LevelFunction _levelFunc;
};

}  // namespace kernel
