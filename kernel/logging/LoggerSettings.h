#pragma once

#include "kernel/logging/LogLevel.h"

namespace kernel {

// The levels a package proposes for its logger, per output, when the configuration is authored.
struct LoggerSettings {
    LogLevel ConsoleLogLevel = LogLevel::Info;
    LogLevel FileLogLevel = LogLevel::Off;
    LogLevel ReportLogLevel = LogLevel::Off;
};

}  // namespace kernel
