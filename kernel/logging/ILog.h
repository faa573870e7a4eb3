/*
 * Lets packages write log lines at five severities, each as a plain message, a message with an
 * exception or a format text, and ask beforehand whether a severity would pass. LogManager puts
 * that question and hands out a LogMethod on a yes, which then calls the write matching its level.
 * Scene object contexts have no place in this interface; Logger adds them.
 */
#pragma once

#include <exception>
#include <string_view>
#include <vector>

#include "kernel/logging/LogLevel.h"
#include "platform/text/FormatArg.h"

namespace kernel {

// A named logger as the packages see it. A message is any value, written as its text form (a
// null message adds no text); the Format forms take a composite format text and its arguments.
class ILog {
public:
    virtual ~ILog() = default;

    // In Logger this is the logger's own level alone, so a line at that level can still be stopped
    // by the process-wide one.
    virtual LogLevel Level() const = 0;

    virtual void Debug(const platform::FormatArg& message) const = 0;
    virtual void Debug(const platform::FormatArg& message, const std::exception& exception) const = 0;
    virtual void DebugFormat(std::string_view format, const std::vector<platform::FormatArg>& args) const = 0;
    virtual void Info(const platform::FormatArg& message) const = 0;
    virtual void Info(const platform::FormatArg& message, const std::exception& exception) const = 0;
    virtual void InfoFormat(std::string_view format, const std::vector<platform::FormatArg>& args) const = 0;
    virtual void Warn(const platform::FormatArg& message) const = 0;
    virtual void Warn(const platform::FormatArg& message, const std::exception& exception) const = 0;
    virtual void WarnFormat(std::string_view format, const std::vector<platform::FormatArg>& args) const = 0;
    virtual void Error(const platform::FormatArg& message) const = 0;
    virtual void Error(const platform::FormatArg& message, const std::exception& exception) const = 0;
    virtual void ErrorFormat(std::string_view format, const std::vector<platform::FormatArg>& args) const = 0;
    virtual void Fatal(const platform::FormatArg& message) const = 0;
    virtual void Fatal(const platform::FormatArg& message, const std::exception& exception) const = 0;
    virtual void FatalFormat(std::string_view format, const std::vector<platform::FormatArg>& args) const = 0;

    // Ask before building a costly message; the writes take finished arguments, so a closed level
    // saves no work done by the caller.
    virtual bool IsDebugEnabled() const = 0;
    virtual bool IsInfoEnabled() const = 0;
    virtual bool IsWarnEnabled() const = 0;
    virtual bool IsErrorEnabled() const = 0;
    virtual bool IsFatalEnabled() const = 0;
};

}  // namespace kernel
