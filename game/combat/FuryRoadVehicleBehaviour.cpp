#include "game/combat/FuryRoadVehicleBehaviour.h"

#include "game/combat/FuryRoadMode.h"

namespace game {

engine::Event<engine::Vector3>& FuryRoadVehicleBehaviour::Hit() {
    static engine::Event<engine::Vector3> event;
    return event;
}

engine::Event<FuryRoadVehicleBehaviour&>& FuryRoadVehicleBehaviour::Rekt() {
    static engine::Event<FuryRoadVehicleBehaviour&> event;
    return event;
}

FuryRoadMode* FuryRoadVehicleBehaviour::Level() const {
    return static_cast<FuryRoadMode*>(ChaseVehicleBehaviour::Level());
}

BonusModeBase* FuryRoadVehicleBehaviour::AcceptLevel(const CombatArguments& arguments) const {
    return ArgumentObject<FuryRoadMode>(arguments, 0);
}

}  // namespace game
