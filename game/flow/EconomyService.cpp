#include "game/flow/EconomyService.h"

#include "game/flow/InventoryManager.h"
#include "game/flow/LootBoxManager.h"
#include "game/flow/RankManager.h"
#include "game/flow/ShopManager.h"

namespace game {

int EconomyService::GetQuantity(const std::string& itemId) const {
    auto* inventory = InventoryManager::Instance();
    return inventory ? inventory->GetQuantity(itemId) : 0;
}

const ItemData* EconomyService::GetItemData(const std::string& itemId) const {
    auto* inventory = InventoryManager::Instance();
    return inventory ? inventory->GetItemData(itemId) : nullptr;
}

void EconomyService::AddItem(const std::string& itemId, int quantity) {
    if (auto* inventory = InventoryManager::Instance()) inventory->AddItem(itemId, quantity);
}

std::optional<ShopItemCategory> EconomyService::FindShopCategory(const std::string& itemId) const {
    auto* shop = ShopManager::Instance();
    const ShopItemModel* entry = shop ? shop->Find(itemId) : nullptr;
    if (!entry) return std::nullopt;
    return entry->category;
}

void EconomyService::SetSelected(ShopItemCategory category, const std::string& itemId) {
    if (auto* shop = ShopManager::Instance()) shop->SetSelected(category, itemId);
}

std::vector<const ShopItemModel*> EconomyService::ShopItems(ShopItemCategory category) const {
    auto* shop = ShopManager::Instance();
    if (!shop) return {};
    // The shop's list is kept in ascending id order.
    return shop->Search([category](const ShopItemModel& entry) { return entry.category == category; });
}

const ShopItemModel* EconomyService::GetSelectedItem(ShopItemCategory category) const {
    auto* shop = ShopManager::Instance();
    return shop ? shop->GetSelectedItem(category) : nullptr;
}

std::pair<bool, const ShopItemModel*> EconomyService::BuyItem(const std::string& itemId) {
    auto* shop = ShopManager::Instance();
    if (!shop) return {false, nullptr};
    return shop->BuyItem(itemId);
}

void EconomyService::UnlockItem(const std::string& itemId) {
    if (auto* shop = ShopManager::Instance()) shop->UnlockItem(itemId);
}

bool EconomyService::HasLootBox(int wonLevels) const {
    auto* boxes = LootBoxManager::Instance();
    return boxes && boxes->HasLootBox(wonLevels);
}

bool EconomyService::TryGetRankProgress(int levelIndex, const RankItem*& previousRank,
                                        const RankItem*& newRank) const {
    previousRank = newRank = nullptr;
    auto* ranks = RankManager::Instance();
    return ranks && ranks->TryGetRankProgress(levelIndex, previousRank, newRank);
}

}  // namespace game
