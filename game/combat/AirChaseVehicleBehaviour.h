#pragma once

#include "engine/base/Event.h"
#include "game/combat/ChaseVehicleBehaviour.h"

namespace game {

// A car of the helicopter chase: the fleeing enemy cars and the police cars around them.
class AirChaseVehicleBehaviour : public ChaseVehicleBehaviour {
public:
    // With the world position of a hit on any chase car (the hit marker listens).
    static engine::Event<engine::Vector3>& Hit();
    // With the chase car that was destroyed.
    static engine::Event<AirChaseVehicleBehaviour&>& Rekt();

protected:
    BonusModeBase* AcceptLevel(const CombatArguments& arguments) const override;
    void RaiseHit(engine::Vector3 position) override { Hit().Raise(position); }
    void RaiseRekt() override { Rekt().Raise(*this); }
};

}  // namespace game
