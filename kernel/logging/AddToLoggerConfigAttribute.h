#pragma once

#include <string_view>

#include "kernel/logging/LogLevel.h"
#include "kernel/logging/LoggerSettings.h"

namespace kernel {

// Declares a package's logger for the authoring of "Config/LoggerConfig". Nothing reads it while
// the program runs; a package keeps one as a constant beside its logger:
//     inline constexpr AddToLoggerConfigAttribute LoggerDeclaration{"Vibrator", LogLevel::Info,
//                                                                  LogLevel::Info, LogLevel::Error};
struct AddToLoggerConfigAttribute {
    constexpr explicit AddToLoggerConfigAttribute(std::string_view name,
                                                  LogLevel consoleLevel = LogLevel::Info,
                                                  LogLevel fileLevel = LogLevel::Off,
                                                  LogLevel reportLevel = LogLevel::Off)
        : Name(name), Settings{consoleLevel, fileLevel, reportLevel} {}

    std::string_view Name;
    LoggerSettings Settings;
};

}  // namespace kernel
