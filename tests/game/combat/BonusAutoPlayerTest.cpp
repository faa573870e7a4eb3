#include <gtest/gtest.h>

#include "game/combat/AirChaseEnemyVehicleBehaviour.h"
#include "game/combat/FuryRoadEnemyVehicleBehaviour.h"
#include "tests/game/combat/AutoPlayer.h"
#include "tests/game/combat/BonusFixture.h"

namespace game::test {
namespace {

// The autoplayer plays both bonus levels from their packaged templates. Shooting wins them by
// the kills, each a ground kill, before the road ends; holding fire lets the road end first,
// which completes the level too but with no kills to pay for.
class BonusAutoPlayerTest : public BonusFixture, public ::testing::WithParamInterface<bool> {
protected:
    template <typename TMode>
    AutoPlayer::Targets TargetsOf(TMode& mode) {
        return [&mode] {
            std::vector<ObjectBehaviourBase*> targets;
            for (const auto& car : mode.EnemyVehicles())
                if (car) targets.push_back(car.Get());
            return targets;
        };
    }

    template <typename TMode>
    void Play(TMode& mode, double seconds) {
        AutoPlayer player(Engine->GetInput(), mode, TargetsOf(mode), Settings.rotationSpeed);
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
    Play(mode, 90.0);
    ExpectOutcome(mode);
}

TEST_P(BonusAutoPlayerTest, RoadFight) {
    FuryRoadMode& mode = StartFuryRoad();
    Play(mode, 120.0);
    ExpectOutcome(mode);
}

INSTANTIATE_TEST_SUITE_P(ShootingOrNot, BonusAutoPlayerTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Shooting" : "HoldingFire"; });

}  // namespace
}  // namespace game::test
