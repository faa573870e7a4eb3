#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/ui/screens/IEconomy.h"
#include "game/ui/screens/ItemData.h"
#include "game/ui/screens/RankItem.h"
#include "game/ui/screens/ShopItemModel.h"
#include "tests/game/ui/screens/ScreensFixture.h"

namespace game::test {

// The economy managers as the screens see them: an inventory, a shop table paid from the fake
// player's coins, the stored selections and the loot-box levels, recording what changes.
class FakeEconomy : public IEconomy {
public:
    std::map<std::string, int> Inventory;
    // Shop categories of items that have no table entry of their own.
    std::map<std::string, ShopItemCategory> Shop;
    std::map<ShopItemCategory, std::string> Selected;
    std::vector<std::string> SelectionWrites;
    std::vector<std::string> Unlocked;
    std::deque<ShopItemModel> Table;
    std::set<int> LootBoxLevels;
    RankItem Private, Sergeant;
    std::map<std::string, ItemData> Catalogue;
    FakePlayer* Player = nullptr;

    const ShopItemModel& AddEntry(const std::string& id, int cost, ShopItemCategory category) {
        auto item = std::make_shared<WeaponItem>();
        item->id = id;
        Table.push_back({item, cost, category});
        return Table.back();
    }
    const ShopItemModel* Find(const std::string& id) const {
        for (const auto& entry : Table)
            if (entry.Id() == id) return &entry;
        return nullptr;
    }

    int GetQuantity(const std::string& id) const override {
        auto it = Inventory.find(id);
        return it == Inventory.end() ? 0 : it->second;
    }
    const ItemData* GetItemData(const std::string& id) const override {
        auto it = Catalogue.find(id);
        return it == Catalogue.end() ? nullptr : &it->second;
    }
    void AddItem(const std::string& id, int quantity) override { Inventory[id] += quantity; }
    std::optional<ShopItemCategory> FindShopCategory(const std::string& id) const override {
        if (const ShopItemModel* entry = Find(id)) return entry->category;
        auto it = Shop.find(id);
        if (it == Shop.end()) return std::nullopt;
        return it->second;
    }
    void SetSelected(ShopItemCategory category, const std::string& id) override {
        Selected[category] = id;
        SelectionWrites.push_back(id);
    }
    std::vector<const ShopItemModel*> ShopItems(ShopItemCategory category) const override {
        std::vector<const ShopItemModel*> items;
        for (const auto& entry : Table)
            if (entry.category == category) items.push_back(&entry);
        std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->Id() < b->Id(); });
        return items;
    }
    const ShopItemModel* GetSelectedItem(ShopItemCategory category) const override {
        auto it = Selected.find(category);
        return it == Selected.end() ? nullptr : Find(it->second);
    }
    std::pair<bool, const ShopItemModel*> BuyItem(const std::string& id) override {
        const ShopItemModel* entry = Find(id);
        if (!entry || !Player || Player->Coins < entry->cost) return {false, entry};
        Player->Coins -= entry->cost;
        UnlockItem(id);
        return {true, entry};
    }
    void UnlockItem(const std::string& id) override {
        Inventory[id] += 1;
        Unlocked.push_back(id);
    }
    bool HasLootBox(int wonLevels) const override { return LootBoxLevels.count(wonLevels) > 0; }
    bool TryGetRankProgress(int, const RankItem*& previous, const RankItem*& next) const override {
        previous = &Private;
        next = &Sergeant;
        return true;
    }
};

}  // namespace game::test
