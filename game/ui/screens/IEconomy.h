#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/screens/ShopItemCategory.h"

namespace game {

class ItemData;
class RankItem;
struct ShopItemModel;

// What the screens and the box records ask of the economy managers (inventory, shop, ranks).
class IEconomy {
public:
    virtual ~IEconomy() = default;

    virtual int GetQuantity(const std::string& itemId) const = 0;
    // The catalogue's record of the item, none for an unknown id.
    virtual const ItemData* GetItemData(const std::string& itemId) const = 0;
    // Adds to the inventory and stores it.
    virtual void AddItem(const std::string& itemId, int quantity) = 0;
    // The category of the item's shop entry, none when it has no entry.
    virtual std::optional<ShopItemCategory> FindShopCategory(const std::string& itemId) const = 0;
    // Stores the selection and raises the shop's item-selected event.
    virtual void SetSelected(ShopItemCategory category, const std::string& itemId) = 0;
    // The shop entries of one tab, in ascending item-id order.
    virtual std::vector<const ShopItemModel*> ShopItems(ShopItemCategory category) const = 0;
    // The entry of the tab's stored selection, none when the selection has no entry.
    virtual const ShopItemModel* GetSelectedItem(ShopItemCategory category) const = 0;
    // Pays the entry's cost when the coins cover it, shows the new total in the top bar, adds the
    // item to the inventory and raises the shop's item-unlocked event: (true, entry). (false,
    // entry or none) when refused.
    virtual std::pair<bool, const ShopItemModel*> BuyItem(const std::string& itemId) = 0;
    // Adds one to the inventory and raises the shop's item-unlocked event, without payment.
    virtual void UnlockItem(const std::string& itemId) = 0;
    // Whether a loot box of the box list is full at this number of won levels.
    virtual bool HasLootBox(int wonLevels) const = 0;
    // The ranks of the won-level counts levelIndex - 1 and levelIndex; true when they differ.
    virtual bool TryGetRankProgress(int levelIndex, const RankItem*& previousRank,
                                    const RankItem*& newRank) const = 0;
};

}  // namespace game
