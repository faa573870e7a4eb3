#include <gtest/gtest.h>

#include "tests/game/combat/AutoPlayer.h"
#include "tests/game/combat/BonusFixture.h"

namespace game::test {
namespace {

// The autoplayer plays both bonus levels from their packaged templates. Shooting wins them by
// the kills, each a ground kill, before the road ends; holding fire lets the road end first,
// which completes the level too but with no kills to pay for.
class BonusAutoPlayerTest : public BonusFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The autoplayer finds the level and its cars itself, as it does in the game.
    void Play(double seconds) {
        AutoPlayer player(*Engine);
        const bool shoot = GetParam();
        RunUntilCompleted(seconds, [&] {
            if (shoot) player.Step();
        });
    }

    void ExpectOutcome(const BonusModeBase& mode) {
        EXPECT_EQ(Completions, std::vector<bool>{true});
        if (GetParam()) {
            EXPECT_EQ(mode.KillCount(), mode.EnemyCount());
            EXPECT_EQ(Bonus.GroundKills, mode.EnemyCount());
        } else {
            EXPECT_EQ(mode.KillCount(), 0);
            EXPECT_EQ(Bonus.GroundKills, 0);
        }
    }
};

TEST_P(BonusAutoPlayerTest, HelicopterChaseWithTwoCars) {
    Bonus.Position = 20;
    AirChaseMode& mode = StartAirChase();
    Play(90.0);
    ExpectOutcome(mode);
}

TEST_P(BonusAutoPlayerTest, RoadFight) {
    FuryRoadMode& mode = StartFuryRoad();
    Play(120.0);
    ExpectOutcome(mode);
}

INSTANTIATE_TEST_SUITE_P(ShootingOrNot, BonusAutoPlayerTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Shooting" : "HoldingFire"; });

}  // namespace
}  // namespace game::test
