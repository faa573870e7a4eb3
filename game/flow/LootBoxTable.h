#pragma once

#include <vector>

#include "engine/core/Resource.h"
#include "game/ui/screens/WeaponLootBox.h"

namespace game {

// The authored loot boxes, in ascending order of rewardedAt.
class LootBoxTable final : public engine::Resource {
public:
    void Serialize(engine::Fields& fields) override { fields.Field("lootBoxes", lootBoxes); }

    std::vector<WeaponLootBox> lootBoxes;
};

}  // namespace game
