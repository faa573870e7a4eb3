#pragma once

#include "engine/base/Subscription.h"

namespace kernel {

// The kernel's events and observable values hand out the engine's handles.
using Subscription = engine::Subscription;

}  // namespace kernel
