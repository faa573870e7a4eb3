/*
 * Loads the five packaged economy tables and checks them against each other in a single test. Ids
 * gathered from the catalogue are looked up in the shop, and the shop's categories are then
 * matched with the weapon types, the loot boxes and the default item. The order of the blocks
 * matters, because later ones use the sets and maps filled by earlier ones. A wrong value is
 * recorded and checking goes on, while a null table or entry ends the test before it is
 * dereferenced.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Sprite.h"
#include "game/flow/ItemCatalogue.h"
#include "game/flow/LootBoxTable.h"
#include "game/flow/RankTable.h"
#include "game/flow/ShopTable.h"
#include "game/flow/WeaponCategories.h"
#include "game/flow/WeaponSettingsTable.h"
#include "kernel/toolkit/SingletonReset.h"
#include "tests/engine/core/EngineFixture.h"

namespace game::test {
namespace {

// The packaged economy tables, read the way the game scene reads them.
class EconomyContentTest : public engine::test::EngineFixture {
protected:
    EconomyContentTest() : EngineFixture({.Resources = "assets/resources", .Tag = "economy-content"}) {}

    template <typename T>
    std::shared_ptr<T> Load(const std::string& path) {
        auto asset = Engine->GetResources().Load<T>(path);
        // ASSERT needs a void function, so a missing table is only recorded here and its null
        // handed back; the caller stops after all five loads have been tried.
        EXPECT_NE(asset, nullptr) << path;
        return asset;
    }
};

TEST_F(EconomyContentTest, ThePackagedTablesKeepTheirRules) {
    auto catalogue = Load<ItemCatalogue>("Economy/ItemCatalogue");
    auto shop = Load<ShopTable>("Economy/ShopTable");
    auto boxes = Load<LootBoxTable>("Economy/LootBoxes");
    auto ranks = Load<RankTable>("Economy/RankTable");
    auto weapons = Load<WeaponSettingsTable>("Economy/WeaponSettings");
    ASSERT_TRUE(catalogue && shop && boxes && ranks && weapons);

    // Every item shows an icon: the loot box, the rank views and the shop draw it.
    auto expectIcon = [](const ItemData& item) {
        // This ASSERT leaves the lambda, not the test, so an item without a thumbnail still gets
        // its id checks.
        ASSERT_NE(item.thumbnail, nullptr) << item.id;
        EXPECT_NE(item.thumbnail->Texture(), nullptr) << item.id << ": " << item.thumbnail->File;
    };
    std::set<std::string> ids;
    std::set<std::string> weaponIds;
    for (const auto& weapon : catalogue->weapons) {
        ASSERT_NE(weapon, nullptr);
        expectIcon(*weapon);
        EXPECT_FALSE(weapon->id.empty());
        EXPECT_TRUE(ids.insert(weapon->id).second) << "duplicate id " << weapon->id;
        weaponIds.insert(weapon->id);
    }
    for (const auto& rank : catalogue->ranks) {
        ASSERT_NE(rank, nullptr);
        expectIcon(*rank);
        // Ranks go into the same set as weapons, so a rank that reuses a weapon's id counts as a
        // duplicate too.
        EXPECT_TRUE(ids.insert(rank->id).second) << "duplicate id " << rank->id;
    }

    std::map<std::string, ShopItemCategory> shopCategories;
    std::map<ShopItemCategory, int> perCategory;
    for (const auto& entry : shop->shopEntries) {
        ASSERT_NE(entry.item, nullptr);
        // emplace keeps the first category when an id is listed twice and reports the repeat
        // through its bool.
        EXPECT_TRUE(shopCategories.emplace(entry.Id(), entry.category).second)
            << "listed twice: " << entry.Id();
        EXPECT_TRUE(weaponIds.count(entry.Id())) << entry.Id() << " is no weapon of the catalogue";
        EXPECT_GE(entry.cost, 0);
        ++perCategory[entry.category];
    }
    // Together with the lookup in the loop above this makes the match two-way: the shop sells
    // exactly the catalogue's weapons.
    for (const auto& id : weaponIds) EXPECT_TRUE(shopCategories.count(id)) << id << " is not in the shop";
    for (auto category : {ShopItemCategory::Mortar, ShopItemCategory::AntiTank, ShopItemCategory::AntiAir})
        EXPECT_GE(perCategory[category], 3) << static_cast<int>(category);
    EXPECT_TRUE(shopCategories.count(shop->defaultItemId)) << "the default item";
    EXPECT_TRUE(ids.count(shop->defaultItemId));

    ASSERT_EQ(weapons->stationaryWeaponSettings.size(), 3u);
    for (const auto& [type, settings] : weapons->stationaryWeaponSettings) {
        auto entry = shopCategories.find(settings.defaultWeaponId);
        ASSERT_NE(entry, shopCategories.end()) << settings.defaultWeaponId;
        // A weapon type's default must be sold under that type's own category, not merely be in
        // the shop.
        EXPECT_EQ(entry->second, CategoryOf(type)) << settings.defaultWeaponId;
    }

    // Starting from 0 with a strict comparison, the first box must come at 1 or later and no two
    // boxes may share a number.
    int previous = 0;
    for (const auto& box : boxes->lootBoxes) {
        EXPECT_GT(box.rewardedAt, previous) << "boxes in ascending order";
        previous = box.rewardedAt;
        EXPECT_TRUE(shopCategories.count(box.rewardId)) << box.rewardId;
        EXPECT_TRUE(shopCategories.count(box.adRewardId)) << box.adRewardId;
        EXPECT_EQ(box.Problem(), "");
    }

    ASSERT_FALSE(ranks->ranks.empty());
    std::set<int> levels;
    // Starting from -1 lets the first rank begin at level 0, which a loot box may not.
    int last = -1;
    for (const auto& entry : ranks->ranks) {
        ASSERT_NE(entry.rank, nullptr);
        EXPECT_TRUE(ids.count(entry.rank->id)) << entry.rank->id;
        EXPECT_GT(entry.level, last) << "ranks in ascending order";
        last = entry.level;
    }
}

}  // namespace
}  // namespace game::test
