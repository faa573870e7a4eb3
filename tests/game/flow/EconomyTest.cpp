/*
 * Runs the inventory, shop, loot box, rank, session and audio managers of one small booted scene
 * against the stored player data. The managers are singletons reached through Instance(), so the
 * fixture resets them around each engine. Tests about owned weapons call Start() first; a purchase
 * or a claim then adds to the inventory, which stores itself as text, and the shop's events are
 * collected in Unlocked and Selected. Boundary cases for boxes and ranks use tables built in code
 * and handed over with SetTable. The coins paid per kill are checked without an engine.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/RegisterAudio.h"
#include "engine/core/Engine.h"
#include "engine/log/CapturingLogSink.h"
#include "game/flow/AudioManager.h"
#include "game/flow/EconomyService.h"
#include "game/flow/EconomyUtility.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/ItemCatalogue.h"
#include "game/flow/LootBoxManager.h"
#include "game/flow/LootBoxTable.h"
#include "game/flow/PlayerData.h"
#include "game/flow/RankManager.h"
#include "game/flow/RegisterFlow.h"
#include "game/flow/SessionManager.h"
#include "game/flow/ShopManager.h"
#include "game/flow/WeaponSettingsTable.h"
#include "game/ui/screens/ScreenServices.h"
#include "kernel/toolkit/SingletonReset.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/game/flow/LevelFlowFixture.h"

namespace game::test {
namespace {

// The economy managers of the test scene "Economy": four weapons (test_mortar the default,
// test_mortar_b for 100 coins), ranks from 0 and 5, one box at three wins.
class EconomyTest : public engine::test::EngineFixture {
protected:
    EconomyTest()
        : EngineFixture(
              {.Resources = "tests/game/flow/leveldata/resources", .Tag = "economy", .Deferred = true}) {
        // Deferred holds the engine back until StartEngine, so singletons left by an earlier test
        // are dropped and the economy service is in place before the scene boots.
        kernel::ResetSingletons();
        ScreenServices::Install({.Economy = &Economy});
        StartEngine();
        // Both registrations must precede Boot, which loads a scene made of the registered
        // components.
        engine::RegisterAudio(Engine->GetRegistry());
        RegisterFlow(Engine->GetRegistry());
        Engine->Boot("Economy");
        unlocked =
            ShopManager::ItemUnlocked().Subscribe([this](const std::string& id) { Unlocked.push_back(id); });
        selected = ShopManager::ItemSelected().Subscribe(
            [this](ShopItemCategory, const std::string& id) { Selected.push_back(id); });
    }
    // The handlers capture this fixture and the events are reached through static functions, so
    // they are unsubscribed before anything is torn down. Clear() then drops the pointer to the
    // Economy member while that member still exists.
    ~EconomyTest() override {
        ShopManager::ItemUnlocked().Unsubscribe(unlocked);
        ShopManager::ItemSelected().Unsubscribe(selected);
        Engine.reset();
        kernel::ResetSingletons();
        ScreenServices::Clear();
    }
    // The inventory comes first, so that the owned weapons are loaded when the shop starts and
    // looks at its default item. A second call stands for another launch on the same stored data.
    void Start() {
        Inventory().Initialize();
        Shop().Initialize();
    }
    InventoryManager& Inventory() { return *InventoryManager::Instance(); }
    ShopManager& Shop() { return *ShopManager::Instance(); }

    // What the loot boxes claim through.
    EconomyService Economy;
    std::vector<std::string> Unlocked;
    std::vector<std::string> Selected;
    engine::ScopedLogCapture Capture;

private:
    kernel::Subscription unlocked;
    kernel::Subscription selected;
};

TEST_F(EconomyTest, AFreshPlayerOwnsAndSelectsTheDefaultWeaponOnce) {
    Start();
    EXPECT_EQ(PlayerData::Inventory(), R"({"list":[{"itemId":"test_mortar","quantity":1}]})");
    EXPECT_EQ(PlayerData::SelectedMortar(), "test_mortar");
    EXPECT_TRUE(Unlocked.empty()) << "no unlock event for the gift";
    // A repeated start must neither give a second default weapon nor raise a second selection
    // event.
    Start();
    EXPECT_EQ(Inventory().GetQuantity("test_mortar"), 1);
    EXPECT_EQ(Selected.size(), 1u);
}

TEST_F(EconomyTest, AnUnreadableInventoryIsKeptAsideAndTheLastGoodOneUsed) {
    // The text breaks off in the middle of an entry, so it cannot be parsed.
    const std::string damaged = "{\"list\":[{\"itemId\"";
    PlayerData::SetInventory(damaged);
    Start();
    EXPECT_EQ(Capture->Find(engine::LogType::Error, "no last good inventory").size(), 1u);
    EXPECT_EQ(Inventory().GetQuantity("test_mortar"), 1) << "with nothing to go back to, the default weapon";

    // This change gives the second round something to go back to: once the stored text is damaged
    // again, the 2 can only come from the last good copy.
    Inventory().AddItem("test_antitank", 2);
    PlayerData::SetInventory(damaged);
    Start();
    EXPECT_EQ(Inventory().GetQuantity("test_antitank"), 2) << "the owned weapons come back";
    EXPECT_EQ(Inventory().GetQuantity("test_mortar"), 1);
    EXPECT_EQ(Capture->Find(engine::LogType::Error, "the last good inventory is used").size(), 1u);
    EXPECT_EQ(Engine->Prefs().GetString("InventoryDamaged"), damaged) << "kept aside for a look";
    // After the recovery the main text and the last good copy are equal, so the next start finds a
    // readable inventory.
    EXPECT_EQ(PlayerData::Inventory(), Engine->Prefs().GetString("InventoryLastGood"))
        << "stored whole again";
}

TEST_F(EconomyTest, ADefaultItemMissingFromTheShopFailsTheStart) {
    auto table = std::make_shared<ShopTable>();
    table->defaultItemId = "gone";
    Shop().SetTable(table);
    // The table has no entries, so "gone" cannot be found. Unlike a damaged inventory, which is
    // logged and repaired, this stops the start with an exception.
    EXPECT_THROW(Shop().Initialize(), std::runtime_error);
}

TEST_F(EconomyTest, APurchaseNeedsTheFullPrice) {
    Start();
    struct Case {
        int coins;
        const char* id;
        bool bought;
        int coinsAfter;
    };
    // The price is 100: 99 is one short, 100 leaves 0, and 250 leaves 150 while showing that a
    // weapon already owned can be bought again. An id the shop does not list is refused whatever
    // the coins.
    const Case cases[] = {{99, "test_mortar_b", false, 99},
                          {100, "test_mortar_b", true, 0},
                          {250, "test_mortar_b", true, 150},
                          {500, "not_for_sale", false, 500}};
    for (const auto& c : cases) {
        PlayerData::SetCoin(c.coins);
        // Read anew for each row, because the third row starts with the weapon from the second
        // already owned.
        const int before = Inventory().GetQuantity(c.id);
        EXPECT_EQ(Shop().CanCoverCost(c.id), c.bought) << c.coins;
        auto [bought, entry] = Shop().BuyItem(c.id);
        EXPECT_EQ(bought, c.bought) << c.coins;
        EXPECT_EQ(entry != nullptr, c.bought);
        EXPECT_EQ(PlayerData::Coin(), c.coinsAfter);
        EXPECT_EQ(Inventory().GetQuantity(c.id), before + (c.bought ? 1 : 0));
    }
    // Two of the four rows buy, and the repeat purchase raises the unlock event as well.
    EXPECT_EQ(Unlocked, (std::vector<std::string>{"test_mortar_b", "test_mortar_b"}));
}

TEST_F(EconomyTest, InventoryChangesAreStoredAndAZeroChangeWritesNothing) {
    Start();
    // A marker written behind the manager's back: if it survives the zero change, nothing was
    // stored. The next real change overwrites it from the inventory in memory.
    PlayerData::SetInventory("untouched");
    Inventory().AddItem("test_antitank", 0);
    EXPECT_EQ(PlayerData::Inventory(), "untouched");
    Inventory().AddItem("test_antitank", 3);
    // Removal stops at what is held and returns the amount really taken: 5 asked, 3 held, so 3.
    EXPECT_EQ(Inventory().RemoveItem("test_antitank", 5), 3);
    EXPECT_EQ(Inventory().GetQuantity("test_antitank"), 0);
    EXPECT_EQ(Inventory().RemoveItem("test_antitank", 1), 0);
    // An item that falls to zero leaves the stored list altogether instead of staying with
    // quantity 0.
    EXPECT_EQ(PlayerData::Inventory(), R"({"list":[{"itemId":"test_mortar","quantity":1}]})");
}

TEST_F(EconomyTest, SelectionsOutsideTheThreeCategoriesStoreNothing) {
    Start();
    Shop().SetSelected(static_cast<ShopItemCategory>(3), "test_mortar_b");
    // The single event is the default weapon's from Start(); the call above adds none.
    EXPECT_EQ(Selected.size(), 1u);
    EXPECT_FALSE(Shop().IsSelected(static_cast<ShopItemCategory>(3), ""));
    EXPECT_EQ(Shop().GetSelectedItem(static_cast<ShopItemCategory>(3)), nullptr);
}

TEST_F(EconomyTest, AClaimedWeaponIsAddedAndSelectedUnlessOwned) {
    Start();
    WeaponLootBox box;
    box.rewardId = "test_mortar";
    box.adRewardId = "test_mortar_b";
    box.Collect();  // owned: nothing changes
    EXPECT_EQ(Inventory().GetQuantity("test_mortar"), 1);
    // The ad reward is not owned yet, so it is added and replaces test_mortar as the selection.
    box.CollectWithAd();
    EXPECT_EQ(Inventory().GetQuantity("test_mortar_b"), 1);
    EXPECT_EQ(PlayerData::SelectedMortar(), "test_mortar_b");
    box.rewardId = "rank_a";  // in the catalogue, not in the shop
    box.Collect();
    // The item is kept although it cannot be selected; the failed selection only logs an error and
    // leaves the mortar as it was.
    EXPECT_EQ(Inventory().GetQuantity("rank_a"), 1);
    EXPECT_EQ(PlayerData::SelectedMortar(), "test_mortar_b");
    EXPECT_EQ(Capture
                  ->Find(engine::LogType::Error,
                         "Item with id \"rank_a\" cannot be selected because it is not a shop item!")
                  .size(),
              1u);
}

TEST_F(EconomyTest, LootBoxProgressRunsFromThePreviousBox) {
    auto table = std::make_shared<LootBoxTable>();
    table->lootBoxes.resize(2);
    table->lootBoxes[0].rewardedAt = 3;
    table->lootBoxes[1].rewardedAt = 8;
    auto& boxes = *LootBoxManager::Instance();
    boxes.SetTable(table);
    struct Case {
        int level;
        float before, after;
        int box;  // -1: none
    };
    // Progress is counted from the previous box's level to the next one's. Level 4 follows the box
    // at 3 and heads for 8, a span of 5, so it goes from 0/5 to 1/5; level 5 goes from 1/5 to 2/5.
    // Level 3 fills the first box, from 2/3 to 1. Level 9 is past the last box and gets zeros and
    // no box.
    const Case cases[] = {{1, 0, 1 / 3.0f, 0}, {3, 2 / 3.0f, 1, 0}, {4, 0, 0.2f, 1},
                          {5, 0.2f, 0.4f, 1},  {8, 0.8f, 1, 1},     {9, 0, 0, -1}};
    for (const auto& c : cases) {
        const auto progress = boxes.GetLootBoxProgress(c.level);
        EXPECT_NEAR(progress.before, c.before, 1e-6) << c.level;
        EXPECT_NEAR(progress.after, c.after, 1e-6) << c.level;
        // The box is a pointer into the table itself, not a copy, so it can be compared by
        // address.
        EXPECT_EQ(progress.box, c.box < 0 ? nullptr : &table->lootBoxes[c.box]) << c.level;
    }
    EXPECT_TRUE(boxes.HasLootBox(8));
    // Being on the way to a box is not enough: level 5 counts towards the box at 8 but has none
    // itself.
    EXPECT_FALSE(boxes.HasLootBox(5));
}

TEST_F(EconomyTest, RanksHoldFromTheirLevelOn) {
    auto table = std::make_shared<RankTable>();
    for (int level : {0, 5, 12}) {
        auto rank = std::make_shared<RankItem>();
        rank->id = "rank" + std::to_string(level);
        table->ranks.push_back({level, rank});
    }
    auto& ranks = *RankManager::Instance();
    ranks.SetTable(table);
    // Each pair is the level asked for and the level of the rank that holds there, the highest one
    // not above it: 11 still gives 5. The result is that rank's level, not its position, so 40
    // gives 12 rather than 2. A level below the first rank gets the first.
    const std::pair<int, int> cases[] = {{4, 0}, {5, 5}, {11, 5}, {40, 12}, {-1, 0}};
    for (auto [index, key] : cases) {
        EXPECT_EQ(ranks.GetNearestRankIndex(index), key) << index;
        EXPECT_EQ(ranks.GetRank(index)->id, "rank" + std::to_string(key)) << index;
    }
    const RankItem* previous = nullptr;
    const RankItem* next = nullptr;
    // Progress exists only where the rank differs from the one a level earlier: 4 to 5 goes from
    // rank0 to rank5, while 5 and 6 share rank5.
    EXPECT_TRUE(ranks.TryGetRankProgress(5, previous, next));
    EXPECT_FALSE(ranks.TryGetRankProgress(6, previous, next));
    EXPECT_FALSE(ranks.TryGetRankProgress(0, previous, next)) << "index -1 falls to the first rank";
}

TEST(EconomyUtilityTest, EachKillKindPaysItsCoins) {
    struct Case {
        int buildings, ground, air, coins;
    };
    constexpr int top = std::numeric_limits<int>::max();
    // A building pays 30, a ground kill 20 and an air kill 50, so 3, 2 and 1 give 90 + 40 + 50 =
    // 180. Totals that do not fit an int stop at its maximum. In the row with top / 20 and top /
    // 50 each product fits by itself and only their sum overflows, so capping the single products
    // would not be enough.
    const Case cases[] = {{0, 0, 0, 0},
                          {1, 0, 0, 30},
                          {0, 1, 0, 20},
                          {0, 0, 1, 50},
                          {3, 2, 1, 180},
                          {top, 0, 0, top},
                          {0, top / 20, top / 50, top},
                          {top, top, top, top}};
    for (const auto& c : cases)
        EXPECT_EQ(EconomyUtility::CalculateEarnedMoney(c.buildings, c.ground, c.air), c.coins);
}

TEST_F(EconomyTest, AContinueRaisesEveryStoredHealthToFifty) {
    auto& session = *SessionManager::Instance();
    session.InitializeSession();
    // One value at zero, one below 50 and one above it: the first two rise to 50, and the 80 must
    // not be lowered.
    session.data.playerHealth = {{StationaryWeaponType::Mortar, 0},
                                 {StationaryWeaponType::AntiTank, 30},
                                 {StationaryWeaponType::AntiAir, 80}};
    session.ResumeSession();
    EXPECT_FALSE(session.data.canContinue);
    EXPECT_EQ(session.data.playerHealth[StationaryWeaponType::Mortar], 50);
    EXPECT_EQ(session.data.playerHealth[StationaryWeaponType::AntiTank], 50);
    EXPECT_EQ(session.data.playerHealth[StationaryWeaponType::AntiAir], 80);
}

TEST_F(EconomyTest, TheSessionFollowsPlayerHitsUntilDisposed) {
    auto& session = *SessionManager::Instance();
    session.InitializeSession();
    auto& object = engine::GameObject::Create("weapon");
    auto& player = object.AddComponent<TestPlayer>();
    player.Health = 100;
    // The query yields the player's current 100, and the hit of 40 must then appear in the session
    // as 60 without the test passing it on.
    EXPECT_EQ(session.GetPlayerHealthForSession(player), 100);
    player.TakeHit(40);
    EXPECT_EQ(session.GetPlayerHealthForSession(player), 60);
    session.DisposeSession();
    // A handler still listening after the disposal would put an entry back into the emptied map.
    player.TakeHit(10);
    EXPECT_TRUE(session.data.playerHealth.empty());
}

TEST_F(EconomyTest, TheAudioRegistryMutesEverySourceAtOnce) {
    auto& audio = *AudioManager::Instance();
    engine::GameObject* sources = nullptr;
    for (auto* root : Engine->Scenes().ActiveScene().RootObjects())
        if (root->Name() == "Sources") sources = root;
    ASSERT_NE(sources, nullptr);
    auto* a = sources->GetTransform().Find("A")->GetGameObject().GetComponent<engine::AudioSource>();
    auto* b = sources->GetTransform().Find("B")->GetGameObject().GetComponent<engine::AudioSource>();
    PlayerData::SetSoundEnabled(false);
    // Playing an unknown source registers it, and registration applies the current sound setting,
    // here off.
    audio.Play(a);
    EXPECT_TRUE(a->Mute) << "registered with sound off";
    PlayerData::SetSoundEnabled(true);
    audio.Register(b);
    // The setting is back on, but a source already known is not updated by playing it; SetMuted is
    // what changes all of them.
    audio.Play(a);
    EXPECT_TRUE(a->Mute) << "a known source keeps its flag";
    EXPECT_FALSE(b->Mute);
    engine::Destroy(b->GetGameObject());
    // Destruction is carried out during a frame, so one has to pass before the registry can find
    // the source gone.
    Frame();
    audio.SetMuted(true);
    EXPECT_FALSE(PlayerData::SoundEnabled());
    EXPECT_TRUE(a->Mute);
    // Two sources were registered and one destroyed, so one remains after SetMuted has gone
    // through them.
    EXPECT_EQ(audio.RegisteredCount(), 1u) << "the destroyed source is dropped";
}

}  // namespace
}  // namespace game::test
