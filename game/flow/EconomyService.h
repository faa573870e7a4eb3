#pragma once

#include "game/ui/screens/IEconomy.h"

namespace game {

// The economy managers (inventory, shop, ranks) as the screens and the loot boxes reach them.
// Without a manager the answers are those of an empty economy and writes do nothing.
class EconomyService final : public IEconomy {
public:
    int GetQuantity(const std::string& itemId) const override;
    const ItemData* GetItemData(const std::string& itemId) const override;
    void AddItem(const std::string& itemId, int quantity) override;
    std::optional<ShopItemCategory> FindShopCategory(const std::string& itemId) const override;
    void SetSelected(ShopItemCategory category, const std::string& itemId) override;
    std::vector<const ShopItemModel*> ShopItems(ShopItemCategory category) const override;
    const ShopItemModel* GetSelectedItem(ShopItemCategory category) const override;
    std::pair<bool, const ShopItemModel*> BuyItem(const std::string& itemId) override;
    void UnlockItem(const std::string& itemId) override;
    bool HasLootBox(int wonLevels) const override;
    bool TryGetRankProgress(int levelIndex, const RankItem*& previousRank,
                            const RankItem*& newRank) const override;
};

}  // namespace game
