#include "game/flow/ShopManager.h"

#include <algorithm>

#include "game/flow/CrashlyticsUtility.h"
#include "game/flow/GameUIManager.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/PlayerData.h"
#include "kernel/toolkit/SaturatingInt.h"

namespace game {

kernel::GameEvent<std::string>& ShopManager::ItemUnlocked() {
    static kernel::GameEvent<std::string> itemUnlocked;
    return itemUnlocked;
}

kernel::GameEvent<ShopItemCategory, std::string>& ShopManager::ItemSelected() {
    static kernel::GameEvent<ShopItemCategory, std::string> itemSelected;
    return itemSelected;
}

void ShopManager::Initialize() {
    _itemList.clear();
    if (_table)
        for (const auto& entry : _table->shopEntries)
            if (entry.item) _itemList.push_back(&entry);
    std::stable_sort(_itemList.begin(), _itemList.end(),
                     [](const ShopItemModel* a, const ShopItemModel* b) { return a->Id() < b->Id(); });
    const std::string defaultItemId = _table ? _table->defaultItemId : std::string();
    const ShopItemModel* defaultItem = Find(defaultItemId);
    if (!defaultItem)
        throw std::runtime_error("[Shop Manager] Default item is invalid! Initialization failed...");
    auto* inventory = InventoryManager::Instance();
    if (!inventory || inventory->GetQuantity(defaultItemId) > 0) return;
    inventory->AddItem(defaultItemId, 1);
    SetSelected(defaultItem->category, defaultItem->Id());
}

const ShopItemModel* ShopManager::Find(const std::string& itemId) const {
    for (const ShopItemModel* entry : _itemList)
        if (entry->Id() == itemId) return entry;
    return nullptr;
}

std::vector<const ShopItemModel*> ShopManager::Search(
    const std::function<bool(const ShopItemModel&)>& predicate) const {
    std::vector<const ShopItemModel*> found;
    for (const ShopItemModel* entry : _itemList)
        if (!predicate || predicate(*entry)) found.push_back(entry);
    return found;
}

bool ShopManager::IsUnlocked(const std::string& id) const {
    auto* inventory = InventoryManager::Instance();
    return inventory && inventory->GetQuantity(id) > 0;
}

bool ShopManager::IsSelected(ShopItemCategory category, const std::string& id) const {
    return IsWeaponCategory(category) && StoredSelection(category) == id;
}

bool ShopManager::CanCoverCost(const std::string& itemId) const {
    const ShopItemModel* entry = Find(itemId);
    return entry && PlayerData::Coin() >= entry->cost;
}

std::pair<bool, const ShopItemModel*> ShopManager::BuyItem(const std::string& id) {
    const ShopItemModel* entry = Find(id);
    if (!entry || PlayerData::Coin() < entry->cost) return {false, nullptr};
    // The coins paid and the item bought reach the disk together.
    const PlayerData::WriteBatch batch;
    PlayerData::SetCoin(kernel::SaturatingInt::Subtract(PlayerData::Coin(), entry->cost));
    if (auto* ui = GameUIManager::Instance()) ui->Screens().SetTopBarMoney(PlayerData::Coin());
    UnlockItem(entry->Id());
    return {true, entry};
}

void ShopManager::UnlockItem(const std::string& itemId) {
    if (auto* inventory = InventoryManager::Instance()) inventory->AddItem(itemId, 1);
    ItemUnlocked().Raise(itemId);
}

const ShopItemModel* ShopManager::GetSelectedItem(ShopItemCategory category) const {
    return Find(StoredSelection(category));
}

void ShopManager::SetSelected(ShopItemCategory category, const std::string& itemId) {
    if (!IsWeaponCategory(category)) return;
    CrashlyticsUtility::SetPreviouslySelectedWeapon(StoredSelection(category));
    CrashlyticsUtility::SetCurrentlySelectedWeapon(itemId);
    switch (category) {
        case ShopItemCategory::Mortar:
            PlayerData::SetSelectedMortar(itemId);
            break;
        case ShopItemCategory::AntiTank:
            PlayerData::SetSelectedAntiTank(itemId);
            break;
        case ShopItemCategory::AntiAir:
            PlayerData::SetSelectedAntiAir(itemId);
            break;
    }
    ItemSelected().Raise(category, itemId);
}

std::string ShopManager::StoredSelection(ShopItemCategory category) {
    switch (category) {
        case ShopItemCategory::Mortar:
            return PlayerData::SelectedMortar();
        case ShopItemCategory::AntiTank:
            return PlayerData::SelectedAntiTank();
        case ShopItemCategory::AntiAir:
            return PlayerData::SelectedAntiAir();
    }
    return {};
}

}  // namespace game
