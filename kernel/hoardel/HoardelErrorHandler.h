#pragma once

#include <functional>

#include "kernel/hoardel/HoardelError.h"

namespace kernel {

// Told when a store's map cannot be encoded or decoded. May be empty.
using HoardelErrorHandler = std::function<void(HoardelError)>;

}  // namespace kernel
