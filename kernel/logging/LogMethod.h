#pragma once

#include <exception>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "kernel/logging/ILog.h"

namespace kernel {

// A write at one level through one logger, as LogManager hands it out once the level passed.
struct LogMethod {
    const ILog* Log = nullptr;
    LogLevel LogType = LogLevel::Off;

    void Call(const platform::FormatArg& message) const;
    void Call(const platform::FormatArg& message, const std::exception& ex) const;
    void CallFormat(std::string_view message, const std::vector<platform::FormatArg>& args) const;
    // The context forms exist on Logger only; through any other ILog they write nothing.
    void Call(const engine::Object* ctx, const platform::FormatArg& message) const;
    void Call(const engine::Object* ctx, const platform::FormatArg& message, const std::exception& ex) const;
    void CallFormat(const engine::Object* ctx, std::string_view message,
                    const std::vector<platform::FormatArg>& args) const;
};

}  // namespace kernel
