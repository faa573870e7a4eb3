#include <gtest/gtest.h>

#include "engine/debug/DebugConsole.h"
#include "game/flow/DebugOptions.h"
#include "game/flow/GameManager.h"
#include "tests/game/flow/LevelFlowFixture.h"

namespace game::test {
namespace {

// The weapon and pause options in a level being played; the test weapon, like the mortar, is no
// machine gun.
class DebugOptionsLevelTest : public LevelFlowTest {
protected:
    DebugOptionsLevelTest() {
        BootGame();
        Console().SetUp(true);
        if (!Console().FindOption("Mechanics", "BulletSpeed")) DebugOptions::AddTo(Console());
    }
    engine::DebugConsole& Console() { return Engine->System<engine::DebugConsole>(); }
    std::string Shown(const std::string& page, const std::string& name) {
        auto option = Console().FindOption(page, name);
        return option ? option->ValueText() : "missing";
    }
};

TEST_F(DebugOptionsLevelTest, WeaponOptionsEditTheCurrentWeaponAndFireRateIsZeroForOtherWeapons) {
    ASSERT_NE(Player(), nullptr);
    EXPECT_TRUE(Console().Execute({"set", "Mechanics", "BulletSpeed", "120"}));
    EXPECT_TRUE(Console().Execute({"set", "Mechanics", "BulletSpawnAngle", "65"}));
    EXPECT_FLOAT_EQ(Player()->BulletSpeed, 120.0f);
    EXPECT_FLOAT_EQ(Player()->BulletSpawnAngle, 65.0f);
    EXPECT_EQ(Shown("Mechanics", "BulletSpeed"), "120");

    EXPECT_TRUE(Console().Execute({"set", "Mechanics", "FireRate", "3"}));
    EXPECT_EQ(Shown("Mechanics", "FireRate"), "0");
    EXPECT_EQ(Shown("Misc", "Stopped"), "false");
}

TEST_F(DebugOptionsLevelTest, TogglePauseFlipsTheGamesPauseAndThePageShowsIt) {
    EXPECT_EQ(Shown("Misc", "Pause"), "false");
    EXPECT_TRUE(Console().Execute({"press", "Misc", "TogglePause"}));
    EXPECT_TRUE(GameManager::Instance()->Paused.Value());
    EXPECT_EQ(Shown("Misc", "Pause"), "true");
    EXPECT_TRUE(Console().Execute({"press", "Misc", "TogglePause"}));
    EXPECT_FALSE(GameManager::Instance()->Paused.Value());
}

}  // namespace
}  // namespace game::test
