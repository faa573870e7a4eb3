#pragma once

#include <string>

#include "engine/core/Fields.h"

namespace game {

// What the economy's weapon record hands to a weapon when a level creates it; combat reads
// only the turning speed.
struct StationaryWeaponSettings {
    // Degrees of turn for a drag across the whole screen's width (or the same number of pixels
    // upwards) at sensitivity 1; the pointer's sensitivities multiply it.
    float rotationSpeed = 1.0f;
    // The weapon a level gives when the stored selection of this type is invalid.
    std::string defaultWeaponId;

    void Serialize(engine::Fields& fields) {
        fields.Field("defaultWeaponId", defaultWeaponId);
        fields.Field("rotationSpeed", rotationSpeed);
    }
};

}  // namespace game
