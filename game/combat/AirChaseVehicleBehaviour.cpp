#include "game/combat/AirChaseVehicleBehaviour.h"

#include "game/combat/AirChaseMode.h"

namespace game {

engine::Event<engine::Vector3>& AirChaseVehicleBehaviour::Hit() {
    static engine::Event<engine::Vector3> event;
    return event;
}

engine::Event<AirChaseVehicleBehaviour&>& AirChaseVehicleBehaviour::Rekt() {
    static engine::Event<AirChaseVehicleBehaviour&> event;
    return event;
}

BonusModeBase* AirChaseVehicleBehaviour::AcceptLevel(const CombatArguments& arguments) const {
    return ArgumentObject<AirChaseMode>(arguments, 0);
}

}  // namespace game
