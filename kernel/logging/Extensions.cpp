#include "kernel/logging/Extensions.h"

#include <optional>

#include "kernel/logging/LogManager.h"

namespace kernel {
namespace {

std::optional<LogMethod> MethodFor(const ILog& log, LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return LogManager::Debug(log);
        case LogLevel::Info:
            return LogManager::Info(log);
        case LogLevel::Warn:
            return LogManager::Warn(log);
        case LogLevel::Error:
            return LogManager::Error(log);
        case LogLevel::Fatal:
            return LogManager::Fatal(log);
        default:
            return std::nullopt;
    }
}

}  // namespace

void Extensions::Write(const ILog* log, LogLevel level, const engine::Object* context,
                       const platform::FormatArg& message) {
    if (!log) return;
    if (auto method = MethodFor(*log, level)) method->Call(context, message);
}

void Extensions::WriteFormat(const ILog* log, LogLevel level, const engine::Object* context,
                             std::string_view format, const std::vector<platform::FormatArg>& args) {
    if (!log) return;
    if (auto method = MethodFor(*log, level)) method->CallFormat(context, format, args);
}

void Extensions::WriteFor(std::string_view loggerName, LogLevel level, const engine::Object* context,
                          const platform::FormatArg& message) {
    Write(&LogManager::GetLogger(loggerName), level, context, message);
}

void Extensions::WriteFormatFor(std::string_view loggerName, LogLevel level, const engine::Object* context,
                                std::string_view format, const std::vector<platform::FormatArg>& args) {
    WriteFormat(&LogManager::GetLogger(loggerName), level, context, format, args);
}

void Extensions::WriteFor(const engine::Ref<engine::Object>& src, LogLevel level,
                          const engine::Object* context, const platform::FormatArg& message) {
    if (const auto* object = src.Get()) WriteFor(object->Name(), level, context, message);
}

void Extensions::WriteFormatFor(const engine::Ref<engine::Object>& src, LogLevel level,
                                const engine::Object* context, std::string_view format,
                                const std::vector<platform::FormatArg>& args) {
    if (const auto* object = src.Get()) WriteFormatFor(object->Name(), level, context, format, args);
}

void Extensions::Log(const std::exception* ex, const platform::FormatArg& message) {
    if (!ex) return;
    const auto& log = LogManager::GetLogger(TypeNameOf(*ex));
    if (auto method = LogManager::Fatal(log)) method->Call(message, *ex);
}

void Extensions::Log(const std::exception* ex, const platform::FormatArg& message,
                     const engine::Ref<engine::Object>& context) {
    const auto* object = context.Get();
    if (!ex || !object) return;
    const auto& log = LogManager::GetLogger(object->Name());
    if (auto method = LogManager::Fatal(log)) method->Call(object, message, *ex);
}

}  // namespace kernel
