#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/ShopTable.h"
#include "game/flow/WeaponCategories.h"
#include "game/ui/screens/ShopItemModel.h"
#include "kernel/toolkit/GameEvent.h"
#include "kernel/toolkit/SingletonBehaviour.h"

namespace game {

// The shop table and the selected weapon per category. Coins are PlayerData::Coin. Main thread.
class ShopManager final : public kernel::SingletonBehaviour<ShopManager> {
public:
    static kernel::GameEvent<std::string>& ItemUnlocked();
    static kernel::GameEvent<ShopItemCategory, std::string>& ItemSelected();

    void Serialize(engine::Fields& fields) override { fields.Field("_table", _table); }

    // After InventoryManager::Initialize. Throws std::runtime_error when the default item has no
    // entry; otherwise a player who does not own it gets it, selected.
    void Initialize();
    const ShopItemModel* Find(const std::string& itemId) const;
    std::vector<const ShopItemModel*> Search(
        const std::function<bool(const ShopItemModel&)>& predicate) const;
    bool IsUnlocked(const std::string& id) const;
    bool IsSelected(ShopItemCategory category, const std::string& id) const;
    bool CanCoverCost(const std::string& itemId) const;
    std::pair<bool, const ShopItemModel*> BuyItem(const std::string& id);
    void UnlockItem(const std::string& itemId);
    const ShopItemModel* GetSelectedItem(ShopItemCategory category) const;
    void SetSelected(ShopItemCategory category, const std::string& itemId);

    void SetTable(std::shared_ptr<ShopTable> table) { _table = std::move(table); }
    const std::vector<const ShopItemModel*>& ItemList() const { return _itemList; }

    // The stored selection of a category; empty for a value outside the three.
    static std::string StoredSelection(ShopItemCategory category);

private:
    std::shared_ptr<ShopTable> _table;
    std::vector<const ShopItemModel*> _itemList;
};

}  // namespace game
