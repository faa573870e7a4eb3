#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/NetworkReachability.h"
#include "platform/net/SystemReachabilityProvider.h"

namespace platform::net {
namespace {

class FakeReachabilityProvider : public IReachabilityProvider {
public:
    Reachability CurrentReachability() override {
        ++Asked;
        return Answer;
    }
    Reachability Answer = Reachability::NotReachable;
    int Asked = 0;
};

NetworkInterface Interface(std::string address, bool up = true, bool running = true, bool loopback = false) {
    return {"if0", *IpAddress::Parse(address), up, running, loopback};
}

TEST(SystemReachabilityProvider, ClassifiesInterfaces) {
    struct Case {
        const char* Name;
        std::vector<NetworkInterface> Interfaces;
        Reachability Expected;
    };
    const Reachability lan = Reachability::ReachableViaLocalAreaNetwork;
    const Reachability none = Reachability::NotReachable;
    std::vector<Case> cases = {
        {"nothing", {}, none},
        {"ipv4", {Interface("192.0.2.2")}, lan},
        {"ipv6 unique local", {Interface("fd00::2")}, lan},
        {"loopback only",
         {Interface("127.0.0.1", true, true, true), Interface("::1", true, true, true)},
         none},
        {"down", {Interface("192.0.2.2", false, false)}, none},
        {"up but no carrier", {Interface("192.0.2.2", true, false)}, none},
        {"ipv4 link-local", {Interface("169.254.10.1")}, none},
        {"ipv6 link-local", {Interface("fe80::fc:ff:fe00:1")}, none},
        {"unspecified", {Interface("0.0.0.0")}, none},
        {"link-local beside a real address", {Interface("fe80::1"), Interface("fd00::2")}, lan},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SystemReachabilityProvider::Classify(c.Interfaces), c.Expected) << c.Name;
    }
}

TEST(SystemReachabilityProvider, ReadsTheLoopbackInterface) {
    auto interfaces = SystemReachabilityProvider::ReadInterfaces();
    bool found = std::any_of(interfaces.begin(), interfaces.end(), [](const NetworkInterface& item) {
        return item.Address == IpAddress::LoopbackV4() && item.Loopback && item.Up;
    });
    EXPECT_TRUE(found);
}

TEST(NetworkReachability, SettingForcesTheAnswerWithoutAskingTheProvider) {
    struct Case {
        ReachabilityMode Mode;
        Reachability ProviderAnswer;
        Reachability Expected;
        int Asked;
    };
    const Case cases[] = {
        {ReachabilityMode::Auto, Reachability::ReachableViaCarrierDataNetwork,
         Reachability::ReachableViaCarrierDataNetwork, 1},
        {ReachabilityMode::Auto, Reachability::NotReachable, Reachability::NotReachable, 1},
        {ReachabilityMode::Online, Reachability::NotReachable, Reachability::ReachableViaLocalAreaNetwork, 0},
        {ReachabilityMode::Offline, Reachability::ReachableViaLocalAreaNetwork, Reachability::NotReachable,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.Mode)) + " over " + std::string(ToString(c.ProviderAnswer)));
        auto provider = std::make_shared<FakeReachabilityProvider>();
        provider->Answer = c.ProviderAnswer;
        NetworkReachability reachability(c.Mode, provider);
        EXPECT_EQ(reachability.Current(), c.Expected);
        EXPECT_EQ(provider->Asked, c.Asked);
    }
}

TEST(NetworkReachability, FollowsTheProviderAndAModeChange) {
    auto provider = std::make_shared<FakeReachabilityProvider>();
    provider->Answer = Reachability::ReachableViaLocalAreaNetwork;
    NetworkReachability reachability(ReachabilityMode::Auto, provider);
    EXPECT_EQ(reachability.Current(), Reachability::ReachableViaLocalAreaNetwork);

    provider->Answer = Reachability::NotReachable;
    EXPECT_EQ(reachability.Current(), Reachability::NotReachable);

    reachability.SetMode(ReachabilityMode::Online);
    EXPECT_EQ(reachability.Current(), Reachability::ReachableViaLocalAreaNetwork);
}

TEST(ReachabilityMode, ParsesTheSettingText) {
    const std::pair<const char*, std::optional<ReachabilityMode>> cases[] = {
        {"auto", ReachabilityMode::Auto},
        {"online", ReachabilityMode::Online},
        {"OFFLINE", ReachabilityMode::Offline},
        {"", std::nullopt},
        {"off", std::nullopt},
        {"offline ", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseReachabilityMode(text), expected) << '"' << text << '"';
}

TEST(Reachability, NamesAreTheValueNames) {
    EXPECT_EQ(ToString(Reachability::NotReachable), "NotReachable");
    EXPECT_EQ(ToString(Reachability::ReachableViaCarrierDataNetwork), "ReachableViaCarrierDataNetwork");
    EXPECT_EQ(ToString(Reachability::ReachableViaLocalAreaNetwork), "ReachableViaLocalAreaNetwork");
}

}  // namespace
}  // namespace platform::net
