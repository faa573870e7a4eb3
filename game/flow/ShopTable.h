#pragma once

#include <string>
#include <vector>

#include "engine/core/Resource.h"
#include "game/ui/screens/ShopItemModel.h"

namespace game {

// The authored shop: what can be bought for how many coins, and the item every player owns.
class ShopTable final : public engine::Resource {
public:
    void Serialize(engine::Fields& fields) override {
        fields.Field("defaultItemId", defaultItemId);
        fields.Field("shopEntries", shopEntries);
    }

    std::string defaultItemId;
    std::vector<ShopItemModel> shopEntries;
};

}  // namespace game
