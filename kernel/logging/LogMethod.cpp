/*
 * Turns a stored logger and level into the matching ILog write. Plain forms switch on the level
 * and go through the virtual interface, whereas context forms need the concrete Logger and pass
 * the level straight to its generic writers. Each form first checks that the pair can be written
 * at all.
 */
#include "kernel/logging/LogMethod.h"

#include "kernel/logging/Logger.h"

namespace kernel {
namespace {

// A default-constructed LogMethod has a null Log and the level Off, and fails on both counts, so
// calling it does nothing.
bool Writes(const LogMethod& method) {
    return method.Log && method.LogType >= LogLevel::Debug && method.LogType <= LogLevel::Fatal;
}

}  // namespace

// With a Logger behind Log, both gates are checked again here, so a level raised after LogManager
// handed this out still stops the line.
void LogMethod::Call(const platform::FormatArg& message) const {
    if (!Writes(*this)) return;
    switch (LogType) {
        case LogLevel::Debug:
            return Log->Debug(message);
        case LogLevel::Info:
            return Log->Info(message);
        case LogLevel::Warn:
            return Log->Warn(message);
        case LogLevel::Error:
            return Log->Error(message);
        // Only Fatal arrives here, since Writes has turned away everything outside Debug to Fatal;
        // without that check Off would be written as Fatal.
        default:
            return Log->Fatal(message);
    }
}

void LogMethod::Call(const platform::FormatArg& message, const std::exception& ex) const {
    if (!Writes(*this)) return;
    switch (LogType) {
        case LogLevel::Debug:
            return Log->Debug(message, ex);
        case LogLevel::Info:
            return Log->Info(message, ex);
        case LogLevel::Warn:
            return Log->Warn(message, ex);
        case LogLevel::Error:
            return Log->Error(message, ex);
        default:
            return Log->Fatal(message, ex);
    }
}

void LogMethod::CallFormat(std::string_view message, const std::vector<platform::FormatArg>& args) const {
    if (!Writes(*this)) return;
    switch (LogType) {
        case LogLevel::Debug:
            return Log->DebugFormat(message, args);
        case LogLevel::Info:
            return Log->InfoFormat(message, args);
        case LogLevel::Warn:
            return Log->WarnFormat(message, args);
        case LogLevel::Error:
            return Log->ErrorFormat(message, args);
        default:
            return Log->FatalFormat(message, args);
    }
}

void LogMethod::Call(const engine::Object* ctx, const platform::FormatArg& message) const {
    if (!Writes(*this)) return;
    // ILog has no write that takes a context, hence the cast to Logger, which yields null for
    // other implementations.
    if (const auto* logger = dynamic_cast<const Logger*>(Log)) logger->Write(LogType, message, nullptr, ctx);
}

void LogMethod::Call(const engine::Object* ctx, const platform::FormatArg& message,
                     const std::exception& ex) const {
    if (!Writes(*this)) return;
    // The address of ex is passed on because Logger's generic writer takes an optional exception,
    // with null meaning none.
    if (const auto* logger = dynamic_cast<const Logger*>(Log)) logger->Write(LogType, message, &ex, ctx);
}

void LogMethod::CallFormat(const engine::Object* ctx, std::string_view message,
                           const std::vector<platform::FormatArg>& args) const {
    if (!Writes(*this)) return;
    if (const auto* logger = dynamic_cast<const Logger*>(Log))
        logger->WriteFormat(LogType, message, args, ctx);
}

}  // namespace kernel
