#pragma once

#include "game/combat/AirChaseVehicleBehaviour.h"

namespace game {

// A police car of the chase: it crashes, and explodes, when it runs into another chase car.
class AirChasePoliceCarBehaviour : public AirChaseVehicleBehaviour {
protected:
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    static constexpr float CRASH_HOP = 0.25f;
    static constexpr float CRASH_HOP_SECONDS = 0.075f;
};

}  // namespace game
