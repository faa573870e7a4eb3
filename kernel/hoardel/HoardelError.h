#pragma once

#include <cstdint>

namespace kernel {

// What a store tells its error handler.
enum class HoardelError : std::int32_t { Unknown = 0, CorruptedFile = 1 };

}  // namespace kernel
