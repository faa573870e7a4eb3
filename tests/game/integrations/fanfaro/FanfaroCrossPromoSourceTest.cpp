#include "game/integrations/fanfaro/FanfaroCrossPromoSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/Files.h"
#include "engine/ui/Sprite.h"
#include "game/integrations/fanfaro/FanfaroHelpers.h"
#include "kernel/hoardel/Hoardel.h"
#include "tests/game/integrations/IntegrationsFixture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

const fs::path SEEDS = fs::path(GAME_SOURCE_DIR) / "tests/game/integrations/data/packaged/CrossPromo";

// The list an earlier online start stored, as an offline start finds it, with the images that
// start left in the data folder.
class FanfaroCrossPromoSourceTest : public IntegrationsFixture {
protected:
    FanfaroCrossPromoSourceTest()
        : IntegrationsFixture({{"game", {{"crossPromoTrackerUrl", "http://127.0.0.1:9/t/"}}}}) {
        Store = &OpenAppSettingsStore();
    }

    void StoreList(const std::string& json) { Store->Set(FanfaroHelpers::ConfigCrossPromo, json); }
    // A seed image under `name` in the data folder's cross-promotion folder.
    void PutImage(const std::string& name, const std::string& seed = "B1_Small_01.png") {
        fs::create_directories((DataFolder() / FanfaroHelpers::FolderCrossPromo / name).parent_path());
        fs::copy_file(SEEDS / seed, DataFolder() / FanfaroHelpers::FolderCrossPromo / name,
                      fs::copy_options::overwrite_existing);
    }

    kernel::Hoardel* Store = nullptr;
    FanfaroCrossPromoSource Source;
};

TEST_F(FanfaroCrossPromoSourceTest, GivesTheStoredGamesInOrderWithTheirTokensAndImages) {
    StoreList(R"({"Games":[
        {"Name":"One","iOSTokens":[{"Token":"i0"}],"AndroidTokens":[{"Token":"a0"},{"Token":"a1"}],
         "LargeImages":[{"Name":"One_L.png"}],"SmallImages":[{"Name":"One_S1.png"},{"Name":"One_S2.png"}]},
        {"Name":"Empty"},
        {"Name":"Three","AndroidTokens":[{"Token":""}],"SmallImages":[{"Name":"../up.png"}]}]})");
    const auto games = Source.GetCrossPromo();
    ASSERT_TRUE(games);
    ASSERT_EQ(games->size(), 3u) << "a game short of tokens or images keeps its place in the draw";
    EXPECT_EQ((*games)[0].iOSTokens, std::vector<std::string>{"i0"});
    EXPECT_EQ((*games)[0].AndroidTokens, (std::vector<std::string>{"a0", "a1"}));
    EXPECT_EQ((*games)[0].LargeImages, std::vector<std::string>{"One_L.png"});
    EXPECT_EQ((*games)[0].SmallImages, (std::vector<std::string>{"One_S1.png", "One_S2.png"}));
    EXPECT_TRUE((*games)[1].AndroidTokens.empty());
    EXPECT_TRUE((*games)[1].SmallImages.empty());
    EXPECT_EQ((*games)[2].AndroidTokens, std::vector<std::string>{""}) << "the panels refuse it themselves";
    EXPECT_EQ((*games)[2].SmallImages, std::vector<std::string>{"../up.png"});
}

TEST_F(FanfaroCrossPromoSourceTest, WithoutAStoredListThereAreNoGames) {
    EXPECT_FALSE(Source.GetCrossPromo());
    StoreList("not json");
    Restart();
    Store = &OpenAppSettingsStore();
    EXPECT_FALSE(FanfaroCrossPromoSource().GetCrossPromo());
}

TEST_F(FanfaroCrossPromoSourceTest, AnImageInTheFolderIsAPictureOfItsOwnSize) {
    PutImage("B1_Small_01.png");
    PutImage("sub/Deep.png");
    const auto picture = Source.GetCacheSprite("B1_Small_01.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Texture()->Width, 2);
    EXPECT_EQ(picture->Texture()->Height, 3);
    EXPECT_TRUE(Source.GetCacheSprite("sub/Deep.png"));
    EXPECT_NE(Source.GetCacheSprite("B1_Small_01.png"), picture) << "a new picture at every call";
}

// Each case is nothing to show: the panel hides its objects and looks again later.
TEST_F(FanfaroCrossPromoSourceTest, NamesWithoutAPictureGiveNone) {
    PutImage("B1_Small_01.png");
    fs::copy_file(SEEDS / "B1_Small_01.png", DataFolder() / "outside.png");
    engine::Files::WriteAllText(DataFolder() / FanfaroHelpers::FolderCrossPromo / "broken.png", "not a png");
    struct Case {
        const char* name;
        const char* logged;
        engine::LogType type;
    };
    for (const Case& c : {
             Case{"missing.png", "Image URL: CrossPromo/missing.png", engine::LogType::Info},
             Case{"broken.png", nullptr, engine::LogType::Info},
             Case{"../outside.png", "Cross-promotion image name refused: \"../outside.png\"",
                  engine::LogType::Warning},
             Case{"/B1_Small_01.png", "Cross-promotion image name refused: \"/B1_Small_01.png\"",
                  engine::LogType::Warning},
             Case{"", "Cross-promotion image name refused: \"\"", engine::LogType::Warning},
             Case{"sub/", "Cross-promotion image name refused: \"sub/\"", engine::LogType::Warning},
         }) {
        EXPECT_FALSE(Source.GetCacheSprite(c.name)) << c.name;
        if (c.logged) {
            EXPECT_EQ(Count("", c.logged, c.type), 1) << c.name;
        }
    }
}

TEST_F(FanfaroCrossPromoSourceTest, TheTrackerIsTheSettingWithoutItsTrailingSlash) {
    EXPECT_EQ(Source.TrackerLinkAddress(), "http://127.0.0.1:9/t");
    Restart(nlohmann::json::object());
    EXPECT_EQ(FanfaroCrossPromoSource().TrackerLinkAddress(), "");
}

}  // namespace
}  // namespace game::test
