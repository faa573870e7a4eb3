#pragma once

#include <cstdint>

namespace kernel {

// Severity of a named logger's line; a higher value is more severe, and Off lets nothing pass.
enum class LogLevel : std::uint8_t { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4, Off = 5 };

}  // namespace kernel
