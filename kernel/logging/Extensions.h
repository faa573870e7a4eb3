#pragma once

#include <concepts>
#include <exception>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/TypeName.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "kernel/logging/ILog.h"
#include "kernel/logging/LogLevel.h"

namespace kernel {

// A source that is neither a scene object nor a logger: logged for under its type's simple name.
template <typename T>
concept PlainLogSource = !std::derived_from<T, engine::Object> && !std::derived_from<T, ILog>;

// Logging on behalf of an object. Every form resolves a logger, asks LogManager whether the level
// passes and writes only then. A plain object logs through the logger named after its run-time
// type, a scene object through the one named after the object. An absent source (a null pointer,
// or a scene object that has been destroyed) makes the call do nothing. Loggers made here follow
// the global level. Lookups go by name at every call.
class Extensions {
public:
    Extensions() = delete;
    // Debug
    template <PlainLogSource T>
    static void Debug(const T* src, const platform::FormatArg& message) {
        if (src) WriteFor(TypeNameOf(*src), LogLevel::Debug, nullptr, message);
    }
    static void Debug(const ILog* log, const engine::Object* context, const platform::FormatArg& message) {
        Write(log, LogLevel::Debug, context, message);
    }
    static void DebugFormat(const ILog* log, const engine::Object* context, std::string_view format,
                            const std::vector<platform::FormatArg>& args) {
        WriteFormat(log, LogLevel::Debug, context, format, args);
    }
    static void Debug(const engine::Ref<engine::Object>& src, const platform::FormatArg& message) {
        WriteFor(src, LogLevel::Debug, src.Get(), message);
    }
    static void DebugFormat(const engine::Ref<engine::Object>& src, std::string_view format,
                            const std::vector<platform::FormatArg>& args) {
        WriteFormatFor(src, LogLevel::Debug, src.Get(), format, args);
    }
    static void Debug(const engine::Ref<engine::Object>& src, const engine::Object* context,
                      const platform::FormatArg& message) {
        WriteFor(src, LogLevel::Debug, context, message);
    }
    static void DebugFormat(const engine::Ref<engine::Object>& src, const engine::Object* context,
                            std::string_view format, const std::vector<platform::FormatArg>& args) {
        WriteFormatFor(src, LogLevel::Debug, context, format, args);
    }
    template <PlainLogSource T>
    static void Debug(const T* src, const engine::Object* context, const platform::FormatArg& message) {
        if (src) WriteFor(TypeNameOf(*src), LogLevel::Debug, context, message);
    }
    template <PlainLogSource T>
    static void DebugFormat(const T* src, const engine::Object* context, std::string_view format,
                            const std::vector<platform::FormatArg>& args) {
        if (src) WriteFormatFor(TypeNameOf(*src), LogLevel::Debug, context, format, args);
    }

    // Info
    template <PlainLogSource T>
    static void Info(const T* src, const platform::FormatArg& message) {
        if (src) WriteFor(TypeNameOf(*src), LogLevel::Info, nullptr, message);
    }
    static void Info(const ILog* log, const engine::Object* context, const platform::FormatArg& message) {
        Write(log, LogLevel::Info, context, message);
    }
    static void InfoFormat(const ILog* log, const engine::Object* context, std::string_view format,
                           const std::vector<platform::FormatArg>& args) {
        WriteFormat(log, LogLevel::Info, context, format, args);
    }
    static void Info(const engine::Ref<engine::Object>& src, const platform::FormatArg& message) {
        WriteFor(src, LogLevel::Info, src.Get(), message);
    }
    static void InfoFormat(const engine::Ref<engine::Object>& src, std::string_view format,
                           const std::vector<platform::FormatArg>& args) {
        WriteFormatFor(src, LogLevel::Info, src.Get(), format, args);
    }
    static void Info(const engine::Ref<engine::Object>& src, const engine::Object* context,
                     const platform::FormatArg& message) {
        WriteFor(src, LogLevel::Info, context, message);
    }
    static void InfoFormat(const engine::Ref<engine::Object>& src, const engine::Object* context,
                           std::string_view format, const std::vector<platform::FormatArg>& args) {
        WriteFormatFor(src, LogLevel::Info, context, format, args);
    }
    template <PlainLogSource T>
    static void Info(const T* src, const engine::Object* context, const platform::FormatArg& message) {
        if (src) WriteFor(TypeNameOf(*src), LogLevel::Info, context, message);
    }
    template <PlainLogSource T>
    static void InfoFormat(const T* src, const engine::Object* context, std::string_view format,
                           const std::vector<platform::FormatArg>& args) {
        if (src) WriteFormatFor(TypeNameOf(*src), LogLevel::Info, context, format, args);
    }

    // Warn
    template <PlainLogSource T>
    static void Warn(const T* src, const platform::FormatArg& message) {
        if (src) WriteFor(TypeNameOf(*src), LogLevel::Warn, nullptr, message);
    }
    static void Warn(const ILog* log, const engine::Object* context, const platform::FormatArg& message) {
        Write(log, LogLevel::Warn, context, message);
    }
    static void WarnFormat(const ILog* log, const engine::Object* context, std::string_view format,
                           const std::vector<platform::FormatArg>& args) {
        WriteFormat(log, LogLevel::Warn, context, format, args);
    }
    static void Warn(const engine::Ref<engine::Object>& src, const platform::FormatArg& message) {
        WriteFor(src, LogLevel::Warn, src.Get(), message);
    }
    static void WarnFormat(const engine::Ref<engine::Object>& src, std::string_view format,
                           const std::vector<platform::FormatArg>& args) {
        WriteFormatFor(src, LogLevel::Warn, src.Get(), format, args);
    }
    static void Warn(const engine::Ref<engine::Object>& src, const engine::Object* context,
                     const platform::FormatArg& message) {
        WriteFor(src, LogLevel::Warn, context, message);
    }
    static void WarnFormat(const engine::Ref<engine::Object>& src, const engine::Object* context,
                           std::string_view format, const std::vector<platform::FormatArg>& args) {
        WriteFormatFor(src, LogLevel::Warn, context, format, args);
    }
    template <PlainLogSource T>
    static void Warn(const T* src, const engine::Object* context, const platform::FormatArg& message) {
        if (src) WriteFor(TypeNameOf(*src), LogLevel::Warn, context, message);
    }
    template <PlainLogSource T>
    static void WarnFormat(const T* src, const engine::Object* context, std::string_view format,
                           const std::vector<platform::FormatArg>& args) {
        if (src) WriteFormatFor(TypeNameOf(*src), LogLevel::Warn, context, format, args);
    }

    // Error
    template <PlainLogSource T>
    static void Error(const T* src, const platform::FormatArg& message) {
        if (src) WriteFor(TypeNameOf(*src), LogLevel::Error, nullptr, message);
    }
    static void Error(const ILog* log, const engine::Object* context, const platform::FormatArg& message) {
        Write(log, LogLevel::Error, context, message);
    }
    static void ErrorFormat(const ILog* log, const engine::Object* context, std::string_view format,
                            const std::vector<platform::FormatArg>& args) {
        WriteFormat(log, LogLevel::Error, context, format, args);
    }
    static void Error(const engine::Ref<engine::Object>& src, const platform::FormatArg& message) {
        WriteFor(src, LogLevel::Error, src.Get(), message);
    }
    static void ErrorFormat(const engine::Ref<engine::Object>& src, std::string_view format,
                            const std::vector<platform::FormatArg>& args) {
        WriteFormatFor(src, LogLevel::Error, src.Get(), format, args);
    }
    static void Error(const engine::Ref<engine::Object>& src, const engine::Object* context,
                      const platform::FormatArg& message) {
        WriteFor(src, LogLevel::Error, context, message);
    }
    static void ErrorFormat(const engine::Ref<engine::Object>& src, const engine::Object* context,
                            std::string_view format, const std::vector<platform::FormatArg>& args) {
        WriteFormatFor(src, LogLevel::Error, context, format, args);
    }
    template <PlainLogSource T>
    static void Error(const T* src, const engine::Object* context, const platform::FormatArg& message) {
        if (src) WriteFor(TypeNameOf(*src), LogLevel::Error, context, message);
    }

    // Fatal
    template <PlainLogSource T>
    static void Fatal(const T* src, const platform::FormatArg& message) {
        if (src) WriteFor(TypeNameOf(*src), LogLevel::Fatal, nullptr, message);
    }
    static void Fatal(const ILog* log, const engine::Object* context, const platform::FormatArg& message) {
        Write(log, LogLevel::Fatal, context, message);
    }
    static void FatalFormat(const ILog* log, const engine::Object* context, std::string_view format,
                            const std::vector<platform::FormatArg>& args) {
        WriteFormat(log, LogLevel::Fatal, context, format, args);
    }
    static void Fatal(const engine::Ref<engine::Object>& src, const platform::FormatArg& message) {
        WriteFor(src, LogLevel::Fatal, src.Get(), message);
    }
    static void FatalFormat(const engine::Ref<engine::Object>& src, std::string_view format,
                            const std::vector<platform::FormatArg>& args) {
        WriteFormatFor(src, LogLevel::Fatal, src.Get(), format, args);
    }
    static void Fatal(const engine::Ref<engine::Object>& src, const engine::Object* context,
                      const platform::FormatArg& message) {
        WriteFor(src, LogLevel::Fatal, context, message);
    }
    static void FatalFormat(const engine::Ref<engine::Object>& src, const engine::Object* context,
                            std::string_view format, const std::vector<platform::FormatArg>& args) {
        WriteFormatFor(src, LogLevel::Fatal, context, format, args);
    }

    // A Fatal line with the exception, through the logger named after the exception's source
    // (its run-time type's simple name), or after the scene object it concerns.
    static void Log(const std::exception* ex, const platform::FormatArg& message);
    static void Log(const std::exception* ex, const platform::FormatArg& message,
                    const engine::Ref<engine::Object>& context);

private:
    template <typename T>
    static std::string TypeNameOf(const T& src) {
        return engine::SimpleTypeName(typeid(src));
    }

    static void Write(const ILog* log, LogLevel level, const engine::Object* context,
                      const platform::FormatArg& message);
    static void WriteFormat(const ILog* log, LogLevel level, const engine::Object* context,
                            std::string_view format, const std::vector<platform::FormatArg>& args);
    static void WriteFor(std::string_view loggerName, LogLevel level, const engine::Object* context,
                         const platform::FormatArg& message);
    static void WriteFormatFor(std::string_view loggerName, LogLevel level, const engine::Object* context,
                               std::string_view format, const std::vector<platform::FormatArg>& args);
    static void WriteFor(const engine::Ref<engine::Object>& src, LogLevel level,
                         const engine::Object* context, const platform::FormatArg& message);
    static void WriteFormatFor(const engine::Ref<engine::Object>& src, LogLevel level,
                               const engine::Object* context, std::string_view format,
                               const std::vector<platform::FormatArg>& args);
};

}  // namespace kernel
