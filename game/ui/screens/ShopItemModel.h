#pragma once

#include <memory>
#include <string>

#include "engine/core/Fields.h"
#include "game/ui/screens/ShopItemCategory.h"
#include "game/ui/screens/WeaponItem.h"

namespace game {

// One entry of the shop table: a weapon, its price in coins and its tab.
struct ShopItemModel {
    std::shared_ptr<WeaponItem> item;
    int cost = 0;
    ShopItemCategory category = ShopItemCategory::Mortar;

    const std::string& Id() const {
        static const std::string none;
        return item ? item->id : none;
    }

    void Serialize(engine::Fields& fields) {
        fields.Field("item", item);
        fields.Field("cost", cost);
        fields.Field("category", category);
    }
};

}  // namespace game
