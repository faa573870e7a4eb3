#include "platform/net/ReachabilityMode.h"

#include <algorithm>
#include <cctype>

namespace platform::net {

std::optional<ReachabilityMode> ParseReachabilityMode(std::string_view text) {
    for (auto mode : {ReachabilityMode::Auto, ReachabilityMode::Online, ReachabilityMode::Offline}) {
        std::string_view name = ToString(mode);
        bool same = std::equal(text.begin(), text.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
        if (same) return mode;
    }
    return std::nullopt;
}

std::string_view ToString(ReachabilityMode mode) {
    switch (mode) {
        case ReachabilityMode::Auto:
            return "auto";
        case ReachabilityMode::Online:
            return "online";
        case ReachabilityMode::Offline:
            return "offline";
    }
    return "auto";
}

}  // namespace platform::net
