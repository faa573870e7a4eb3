#pragma once

#include <optional>
#include <string_view>

namespace platform::net {

// The reachability setting: ask the machine, or force an answer (a desktop has no airplane
// mode to test the offline paths with).
enum class ReachabilityMode { Auto, Online, Offline };

// "auto", "online", "offline", in any letter case; empty for anything else.
std::optional<ReachabilityMode> ParseReachabilityMode(std::string_view text);
std::string_view ToString(ReachabilityMode mode);

}  // namespace platform::net
