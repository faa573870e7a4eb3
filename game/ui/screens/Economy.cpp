#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "engine/log/Log.h"
#include "game/ui/screens/LootBoxData.h"
#include "game/ui/screens/ScreenServices.h"
#include "game/ui/screens/WeaponItem.h"
#include "game/ui/screens/WeaponLootBox.h"

namespace game {

void ItemData::Serialize(engine::Fields& fields) {
    fields.Field("id", id);
    fields.Field("itemName", itemName);
    fields.Field("consumable", consumable);
    fields.Field("thumbnail", thumbnail);
}

void WeaponItem::Serialize(engine::Fields& fields) {
    ItemData::Serialize(fields);
    fields.Field("playerBehaviour", playerBehaviour);
}

void LootBoxData::Serialize(engine::Fields& fields) {
    fields.Field("adRewardId", adRewardId);
    fields.Field("rewardId", rewardId);
    fields.Field("rewardedAt", rewardedAt);
    fields.Field("quantity", quantity);
}

std::string LootBoxData::Problem() const {
    if (quantity < 1)
        return "loot box at " + std::to_string(rewardedAt) + " grants a quantity of " +
               std::to_string(quantity) + ", below 1";
    return {};
}

void WeaponLootBox::ClaimWeapon(const std::string& itemId) {
    IEconomy* economy = ScreenServices::Current().Economy;
    if (!economy || economy->GetQuantity(itemId) > 0) return;
    // Selecting it would hand the player a weapon the inventory does not hold.
    if (const std::string problem = Problem(); !problem.empty())
        return engine::Log::Error("Item with id \"" + itemId + "\" is not granted: " + problem);
    economy->AddItem(itemId, quantity);
    auto category = economy->FindShopCategory(itemId);
    if (!category) {
        engine::Log::Error("Item with id \"" + itemId +
                           "\" cannot be selected because it is not a shop item!");
        return;
    }
    economy->SetSelected(*category, itemId);
}

}  // namespace game
