#include "platform/net/IpAddress.h"

#include <gtest/gtest.h>

#include "platform/net/Endpoint.h"

namespace platform::net {
namespace {

TEST(IpAddress, ParsesAndPrintsBothFamilies) {
    struct Case {
        const char* Text;
        AddressFamily Family;
        const char* Printed;
    };
    const Case cases[] = {
        {"127.0.0.1", AddressFamily::IPv4, "127.0.0.1"},
        {"::1", AddressFamily::IPv6, "::1"},
        {"FD00:0::2", AddressFamily::IPv6, "fd00::2"},
    };
    for (const auto& c : cases) {
        auto address = IpAddress::Parse(c.Text);
        ASSERT_TRUE(address.has_value()) << c.Text;
        EXPECT_EQ(address->Family(), c.Family) << c.Text;
        EXPECT_EQ(address->ToString(), c.Printed);
    }
    for (auto bad : {"", "localhost", "256.0.0.1", "1.2.3", "::1::2"})
        EXPECT_FALSE(IpAddress::Parse(bad)) << bad;
}

TEST(IpAddress, FamiliesNeverCompareEqual) {
    // Same leading bytes, different family.
    EXPECT_NE(IpAddress(), *IpAddress::Parse("::"));
    EXPECT_EQ(IpAddress::LoopbackV6(), *IpAddress::Parse("::1"));
}

TEST(Endpoint, PrintsIPv6InBrackets) {
    EXPECT_EQ((Endpoint{IpAddress::LoopbackV4(), 123}).ToString(), "127.0.0.1:123");
    EXPECT_EQ((Endpoint{IpAddress::LoopbackV6(), 123}).ToString(), "[::1]:123");
}

}  // namespace
}  // namespace platform::net
