#include <gtest/gtest.h>

#include <string>

#include "game/integrations/fanfaro/FanfaroCrossPromoSource.h"
#include "game/integrations/fanfaro/FanfaroHelpers.h"
#include "game/ui/screens/CrossPromoModelLarge.h"
#include "game/ui/screens/ScreenServices.h"
#include "kernel/hoardel/Hoardel.h"
#include "tests/game/integrations/IntegrationsFixture.h"
#include "tests/platform/net/HttpTestServer.h"

namespace game::test {
namespace {

// The panels' model over the source, with the tracker on loopback.
class FanfaroCrossPromoSourceThreadTest : public IntegrationsFixture {
protected:
    FanfaroCrossPromoSourceThreadTest() {
        Restart({{"game", {{"crossPromoTrackerUrl", Server.Url("/tracker/")}}}});
        OpenAppSettingsStore();
        ScreenServices::Current().CrossPromo = &Source;
    }
    ~FanfaroCrossPromoSourceThreadTest() override { ScreenServices::Clear(); }

    platform::test::HttpTestServer Server;
    FanfaroCrossPromoSource Source;
};

TEST_F(FanfaroCrossPromoSourceThreadTest, TheShownGamesImpressionReachesTheTrackerWithItsToken) {
    // Whichever game the draw picks, the large panel takes its second token.
    std::string game = R"({"iOSTokens":[{"Token":"i"},{"Token":"i"},{"Token":"i"}],
        "AndroidTokens":[{"Token":"win"},{"Token":"large one/2"},{"Token":"map"}],
        "LargeImages":[{"Name":"L.png"}]})";
    AppManager::Config()->Set(FanfaroHelpers::ConfigCrossPromo,
                              R"({"Games":[)" + game + "," + game + "," + game + "]}");
    CrossPromoModelLarge model;
    model.SetCrossPromo();
    ASSERT_EQ(model.GetCrossPromo(), "L.png");
    model.SendImpression();
    EXPECT_TRUE(FrameUntil([this] { return Server.Hits("/tracker/impression/large%20one%2F2") == 1; }));
}

}  // namespace
}  // namespace game::test
