#pragma once

#include <memory>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/combat/EnemyBehaviourBase.h"
#include "game/combat/PlayerBehaviourBase.h"
#include "game/combat/StationaryWeaponType.h"
#include "game/combat/VehicleType.h"

namespace game {

// One stage of a standard level: the player's weapon type and the enemies to destroy, those
// placed in the level followed by the vehicles created when the stage starts.
struct LevelStage {
    struct VehicleCount {
        void Serialize(engine::Fields& fields) {
            fields.Field("Type", Type);
            fields.Field("Count", Count);
        }
        VehicleType Type = VehicleType::Tank;
        int Count = 0;
    };

    void Serialize(engine::Fields& fields) {
        fields.Field("WeaponType", WeaponType);
        fields.Field("Vehicles", Vehicles);
        fields.Field("Enemies", Enemies);
    }

    StationaryWeaponType WeaponType = StationaryWeaponType::Mortar;
    std::vector<VehicleCount> Vehicles;
    std::vector<engine::Ref<EnemyBehaviourBase>> Enemies;
    bool IsClear = false;
    engine::Ref<PlayerBehaviourBase> Player;
};

// The templates a level picks its vehicles of one kind from.
struct VehicleTemplates {
    void Serialize(engine::Fields& fields) {
        fields.Field("Type", Type);
        fields.Field("Templates", Templates);
    }
    VehicleType Type = VehicleType::Tank;
    std::vector<std::shared_ptr<engine::Template>> Templates;
};

}  // namespace game
