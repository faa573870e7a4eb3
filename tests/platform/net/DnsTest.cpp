#include "platform/net/Dns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace platform::net {
namespace {

TEST(Dns, LocalhostResolvesToLoopbackOnly) {
    auto result = Dns::Resolve("localhost");

    ASSERT_TRUE(result.Status.Ok()) << result.Status.Error;
    ASSERT_FALSE(result.Addresses.empty());
    for (const auto& address : result.Addresses) EXPECT_TRUE(address.IsLoopback()) << address.ToString();
    // The system lists localhost once per socket type; the answer has each address once.
    for (const auto& address : result.Addresses) {
        EXPECT_EQ(std::count(result.Addresses.begin(), result.Addresses.end(), address), 1);
    }
}

TEST(Dns, NumericAddressAnswersItself) {
    for (auto text : {"127.0.0.1", "::1"}) {
        SCOPED_TRACE(text);
        auto result = Dns::Resolve(text);
        ASSERT_TRUE(result.Status.Ok()) << result.Status.Error;
        ASSERT_EQ(result.Addresses.size(), 1u);
        EXPECT_EQ(result.Addresses[0], *IpAddress::Parse(text));
    }
}

TEST(Dns, UnresolvableNamesFailWithAReason) {
    // Reserved names fail before any server is asked, so this holds without a network.
    for (std::string host : {"nonexistent.invalid", "nonexistent.INVALID.", "invalid", ""}) {
        SCOPED_TRACE(host);
        auto result = Dns::Resolve(host);
        EXPECT_FALSE(result.Status.Ok());
        EXPECT_FALSE(result.Status.TimedOut);
        EXPECT_TRUE(result.Addresses.empty());
        if (!host.empty()) {
            EXPECT_NE(result.Status.Error.find("\"" + host + "\""), std::string::npos) << result.Status.Error;
        }
    }
}

}  // namespace
}  // namespace platform::net
