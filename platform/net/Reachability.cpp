#include "platform/net/Reachability.h"

namespace platform::net {

std::string_view ToString(Reachability reachability) {
    switch (reachability) {
        case Reachability::NotReachable:
            return "NotReachable";
        case Reachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case Reachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "Unknown";
}

}  // namespace platform::net
