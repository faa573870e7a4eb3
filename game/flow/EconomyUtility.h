#pragma once

#include "kernel/toolkit/SaturatingInt.h"

namespace game {

// Coins per kill.
class EconomyUtility {
public:
    EconomyUtility() = delete;

    static constexpr int BuildingKillReward = 30;
    static constexpr int GroundTargetKillReward = 20;
    static constexpr int AirTargetKillReward = 50;

    // Note the order: building, ground, air. Saturates at the limits of int.
    static int CalculateEarnedMoney(int buildingKills, int groundTargetKills, int airTargetKills) {
        using S = kernel::SaturatingInt;
        return S::Add(S::Add(S::Multiply(BuildingKillReward, buildingKills),
                             S::Multiply(GroundTargetKillReward, groundTargetKills)),
                      S::Multiply(AirTargetKillReward, airTargetKills));
    }
};

}  // namespace game
