#include "platform/net/Endpoint.h"

namespace platform::net {

std::string Endpoint::ToString() const {
    std::string address = Address.ToString();
    if (Address.Family() == AddressFamily::IPv6) address = "[" + address + "]";
    return address + ":" + std::to_string(Port);
}

}  // namespace platform::net
