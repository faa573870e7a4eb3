#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Resource.h"
#include "engine/core/Template.h"

namespace game {

// The gunner templates of the bonus modes, one per anti-tank weapon id: the gun the player
// mans from the helicopter or the car. A configuration asset ("Weapons/AirChasePlayers").
class AirChasePlayers : public engine::Resource {
public:
    struct Variant {
        std::string id;
        std::shared_ptr<engine::Template> gunner;
        void Serialize(engine::Fields& fields) {
            fields.Field("id", id);
            fields.Field("gunner", gunner);
        }
    };
    std::vector<Variant> variants;

    // The gunner for a weapon id; none when the id has no variant.
    const engine::Template* Find(const std::string& id) const;

    void Serialize(engine::Fields& fields) override { fields.Field("variants", variants); }
};

}  // namespace game
