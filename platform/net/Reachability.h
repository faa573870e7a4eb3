#pragma once

#include <string_view>

namespace platform::net {

// How the device reaches the internet, as the phone reports it.
enum class Reachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The value's name ("NotReachable"), for log lines.
std::string_view ToString(Reachability reachability);

}  // namespace platform::net
