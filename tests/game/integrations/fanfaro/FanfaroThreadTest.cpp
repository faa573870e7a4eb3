#include "game/integrations/fanfaro/Fanfaro.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/storage/Files.h"
#include "game/integrations/download/DownloadManager.h"
#include "game/integrations/download/FileUtilities.h"
#include "game/integrations/fanfaro/FanfaroHelpers.h"
#include "kernel/hoardel/Hoardel.h"
#include "tests/game/integrations/IntegrationsFixture.h"
#include "tests/platform/net/HttpTestServer.h"

namespace game::test {
namespace {

// Cross-promotion with the seed images of the test assets and a bucket on loopback.
class FanfaroThreadTest : public IntegrationsFixture {
protected:
    FanfaroThreadTest() {
        Engine->Folders().SetPackagedPath(std::filesystem::path(GAME_SOURCE_DIR) /
                                          "tests/game/integrations/data/packaged");
        Store = &OpenAppSettingsStore();
        AppSettings::FirebaseStorageBucketAndroid = Server.Url("/bucket");
        AppSettings::CrossPromoEnabled = true;
    }
    bool DownloadsDone() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (std::chrono::steady_clock::now() > deadline) return false;
        } while (!DownloadManager::Instance()->DownloadList.empty());
        return true;
    }

    platform::test::HttpTestServer Server;
    kernel::Hoardel* Store = nullptr;
};

TEST_F(FanfaroThreadTest, MissingImagesAreDownloadedOnceAndTheListIsStored) {
    Server.Route("/bucket/CrossPromo/G1_Large.png", "large");
    Server.Route("/bucket/CrossPromo/Shared.png", "shared");
    AppSettings::CrossPromoGames = R"({"Games":[
        {"Name":"One","AndroidTokens":[{"Token":"t1"}],"LargeImages":[{"Name":"G1_Large.png"}],
         "SmallImages":[{"Name":"Shared.png"},{"Name":"B1_Small_01.png"}]},
        {"Name":"Two","LargeImages":[{"Name":"Shared.png"}],"SmallImages":[{"Name":"../outside.png"}]}]})";
    Fanfaro::Instance()->Initialize();
    for (const char* seed : FanfaroHelpers::SeedImages) EXPECT_TRUE(FileUtilities::IsFileExist(seed)) << seed;
    ASSERT_TRUE(DownloadsDone());

    EXPECT_EQ(Server.Hits("/bucket/CrossPromo/G1_Large.png"), 1);
    EXPECT_EQ(Server.Hits("/bucket/CrossPromo/Shared.png"), 1);
    EXPECT_EQ(Server.Hits("/bucket/CrossPromo/B1_Small_01.png"), 0);
    EXPECT_EQ(Count("", "CrossPromo/Shared.png is downloaded"), 1);
    EXPECT_FALSE(engine::Files::Exists(DataFolder() / "outside.png"));
    EXPECT_TRUE(AppSettings::CrossPromoEnabled);

    const CrossPromo stored =
        *CrossPromo::Parse(Store->Get<std::string>(FanfaroHelpers::ConfigCrossPromo, ""));
    ASSERT_TRUE(stored.Games);
    ASSERT_EQ(stored.Games->size(), 2u);
    EXPECT_EQ((*stored.Games)[0].AndroidTokens[0].Token, "t1");
    EXPECT_EQ((*stored.Games)[1].SmallImages[0].Name, "../outside.png");
}

TEST_F(FanfaroThreadTest, AFailedDownloadTurnsCrossPromotionOffForTheRun) {
    AppSettings::CrossPromoGames = R"({"Games":[{"Name":"One","LargeImages":[{"Name":"absent.png"}]}]})";
    Fanfaro::Instance()->Initialize();
    ASSERT_TRUE(DownloadsDone());
    EXPECT_FALSE(AppSettings::CrossPromoEnabled);
    EXPECT_EQ(Count("", "CrossPromo/absent.png is not downloaded"), 1);
}

TEST_F(FanfaroThreadTest, SwitchedOffTheSeedsAreCopiedButNothingIsFetchedOrStored) {
    AppSettings::CrossPromoEnabled = false;
    AppSettings::CrossPromoGames = R"({"Games":[{"Name":"One","LargeImages":[{"Name":"absent.png"}]}]})";
    Fanfaro::Instance()->Initialize();
    EXPECT_EQ(Count("", "crosspromo is disabled"), 1);
    EXPECT_TRUE(FileUtilities::IsFileExist("CrossPromo/B2_Small_03.png"));
    EXPECT_TRUE(DownloadManager::Instance()->DownloadList.empty());
    EXPECT_FALSE(Store->Has(FanfaroHelpers::ConfigCrossPromo));
    // The panels get an empty list.
    EXPECT_FALSE(Fanfaro::Instance()->GetCrossPromo().Games);
}

TEST_F(FanfaroThreadTest, AListThatCannotBeReadTurnsCrossPromotionOff) {
    for (const char* text : {"", "null", "{\"Games\":[1]}", "not json"}) {
        AppSettings::CrossPromoEnabled = true;
        AppSettings::CrossPromoGames = text;
        Fanfaro::Instance()->Initialize();
        EXPECT_FALSE(AppSettings::CrossPromoEnabled) << text;
    }
    EXPECT_FALSE(Store->Has(FanfaroHelpers::ConfigCrossPromo));
}

TEST_F(FanfaroThreadTest, TheListStoredByAnEarlierRunReachesThePanels) {
    Store->Set(FanfaroHelpers::ConfigCrossPromo, std::string(R"({"Games":[{"Name":"Stored"}]})"));
    const CrossPromo promo = Fanfaro::Instance()->GetCrossPromo();
    ASSERT_TRUE(promo.Games);
    EXPECT_EQ((*promo.Games)[0].Name, "Stored");
    EXPECT_EQ(Count("", "GetCrossPromo()"), 1);
}

}  // namespace
}  // namespace game::test
