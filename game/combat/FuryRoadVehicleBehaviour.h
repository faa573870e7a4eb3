#pragma once

#include "engine/base/Event.h"
#include "game/combat/ChaseVehicleBehaviour.h"

namespace game {

class FuryRoadMode;

// A car of the road fight on its own path beside the player's car.
class FuryRoadVehicleBehaviour : public ChaseVehicleBehaviour {
public:
    // With the world position of a hit on any road-fight car (the hit marker listens).
    static engine::Event<engine::Vector3>& Hit();
    // With the road-fight car that was destroyed.
    static engine::Event<FuryRoadVehicleBehaviour&>& Rekt();

    FuryRoadMode* Level() const;

protected:
    BonusModeBase* AcceptLevel(const CombatArguments& arguments) const override;
    void RaiseHit(engine::Vector3 position) override { Hit().Raise(position); }
    void RaiseRekt() override { Rekt().Raise(*this); }
};

}  // namespace game
