#include <gtest/gtest.h>

#include <map>

#include "engine/animation/Tweens.h"
#include "game/ui/screens/LootBoxViewModel.h"
#include "game/ui/screens/RankItem.h"
#include "game/ui/screens/RankUpViewModel.h"
#include "game/ui/screens/TopBarViewModel.h"
#include "game/ui/screens/WeaponLootBox.h"
#include "tests/game/ui/screens/FakeEconomy.h"
#include "tests/game/ui/screens/ScreensFixture.h"

namespace game::test {
namespace {

class ItemRecordsTest : public ScreensFixture {
public:
    ItemRecordsTest() {
        ScreenServices::Current().Economy = &Economy;
        Economy.Shop = {{"mortar2", ShopItemCategory::Mortar}, {"flak2", ShopItemCategory::AntiAir}};
        Economy.Selected[ShopItemCategory::Mortar] = "mortar1";
        Economy.Private.itemName = "Private";
        Economy.Sergeant.itemName = "sergeant first";
    }
    FakeEconomy Economy;
};

TEST_F(ItemRecordsTest, AClaimedWeaponIsAddedOnceAndSelectedInItsCategory) {
    WeaponLootBox box;
    box.rewardId = "mortar2";
    box.adRewardId = "flak2";
    box.Collect();
    EXPECT_EQ(Economy.GetQuantity("mortar2"), 1);
    EXPECT_EQ(Economy.Selected[ShopItemCategory::Mortar], "mortar2");
    // Owned already: neither added again nor selected again.
    Economy.Selected[ShopItemCategory::Mortar] = "mortar1";
    box.Collect();
    EXPECT_EQ(Economy.GetQuantity("mortar2"), 1);
    EXPECT_EQ(Economy.Selected[ShopItemCategory::Mortar], "mortar1");
    box.CollectWithAd();
    EXPECT_EQ(Economy.Selected[ShopItemCategory::AntiAir], "flak2");
}

TEST_F(ItemRecordsTest, AWeaponWithoutAShopEntryStaysInTheInventoryAndSaysWhy) {
    WeaponLootBox box;
    box.rewardId = "prototype";
    box.quantity = 2;
    box.Collect();
    EXPECT_EQ(Economy.GetQuantity("prototype"), 2);
    EXPECT_TRUE(
        Logs->Contains(engine::LogType::Error,
                       "Item with id \"prototype\" cannot be selected because it is not a shop item!"));
    EXPECT_EQ(Economy.Selected.size(), 1u);
}

TEST_F(ItemRecordsTest, ABoxGrantingLessThanOneIsRefusedAndSelectsNothing) {
    for (int quantity : {0, -1}) {
        WeaponLootBox box;
        box.rewardId = "mortar2";
        box.quantity = quantity;
        EXPECT_NE(box.Problem(), "") << quantity;
        box.Collect();
        EXPECT_EQ(Economy.GetQuantity("mortar2"), 0) << quantity;
        EXPECT_EQ(Economy.Selected[ShopItemCategory::Mortar], "mortar1") << quantity;
    }
    EXPECT_TRUE(Logs->Contains(engine::LogType::Error, "Item with id \"mortar2\" is not granted"));
}

class RankUpTest : public ItemRecordsTest {
public:
    RankUpTest() {
        Popup = &Screen<RankUpViewModel>(View);
        engine::GameObject& content = *View->contentRoot;
        View->_closeButton = &Button(content, "Close");
        View->_oldRankContainer = &Badge(content, "Old", {0, 0, 0});
        View->_newRankContainer = &Badge(content, "New", {1500, 0, 0});
        Start();
        Popup->Model()->CloseAction = [this] { ++Continued; };
    }
    RankView& Badge(engine::GameObject& parent, std::string name, engine::Vector3 position) {
        engine::GameObject& object = Child(parent, std::move(name));
        object.GetTransform().SetLocalPosition(position);
        auto& badge = object.AddComponent<RankView>();
        badge._text = &Label(object, "Name");
        return badge;
    }
    RankUpViewModel* Popup = nullptr;
    RankUpView* View = nullptr;
    int Continued = 0;
};

TEST_F(RankUpTest, TheBadgesSlideAndTheCloseButtonWaitsForTheNewOne) {
    Popup->Open();
    EXPECT_EQ(View->_oldRankContainer->_text->GetText(), "PRIVATE");
    EXPECT_EQ(View->_newRankContainer->_text->GetText(), "SERGEANT FIRST");
    Seconds(0.9);
    EXPECT_FALSE(View->_closeButton->GetGameObject().ActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(View->_closeButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(View->_newRankContainer->GetTransform().LocalPosition().x, 0.0f);
    Click(*View->_closeButton);
    Seconds(0.2);
    EXPECT_EQ(Continued, 1);
}

TEST_F(RankUpTest, AClosedShowingPutsTheBadgesBackEvenMidSlide) {
    Popup->Open();
    Seconds(0.7);  // sliding
    Popup->CloseImmediate();
    Seconds(1);
    EXPECT_EQ(View->_oldRankContainer->GetTransform().LocalPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(View->_newRankContainer->GetTransform().LocalPosition(), engine::Vector3(1500, 0, 0));
}

class LootBoxTest : public ItemRecordsTest {
public:
    LootBoxTest() {
        Popup = &Screen<LootBoxViewModel>(View);
        engine::GameObject& content = *View->contentRoot;
        View->topTextView = &Label(content, "Top");
        View->adButtonsContainer = &Child(content, "AdButtons");
        View->claimWithAdButton = &Button(*View->adButtonsContainer, "Claim");
        View->simpleClaimButton = &Button(*View->adButtonsContainer, "NoThanks");
        View->simpleClaimButtonText = &Label(View->simpleClaimButton->GetGameObject(), "Label");
        View->defaultButtonsContainer = &Child(content, "DefaultButtons");
        View->continueButton = &Button(*View->defaultButtonsContainer, "Continue");
        View->shopButton = &Button(*View->defaultButtonsContainer, "Shop");
        View->thumbnail = &Child(content, "Reward").AddComponent<engine::ui::Image>();
        View->uiFillMask = &Child(content, "Bar").AddComponent<engine::ui::Image>();
        Start();
        Economy.Catalogue["flak2"].itemName = "Flak Mk2";
        Box.rewardId = "mortar2";
        Box.adRewardId = "flak2";
    }
    std::string Top() { return View->topTextView->GetText(); }
    float Fill() { return View->uiFillMask->GetMaterialFloat(LootBoxViewModel::RenderBelowParam); }
    LootBoxViewModel* Popup = nullptr;
    LootBoxView* View = nullptr;
    WeaponLootBox Box;
};

TEST_F(LootBoxTest, AFilledBoxCountsUpThenOpensOnItsAdReward) {
    LootBoxModel::LootBox(0.8f, 1.0f, &Box);
    Frame();
    EXPECT_EQ(Top(), "LOOT\n80%");
    EXPECT_TRUE(View->adButtonsContainer->ActiveSelf());
    EXPECT_FALSE(View->defaultButtonsContainer->ActiveSelf());
    Seconds(0.4);  // the open animation, then part of the fill's 0.5 s
    EXPECT_GT(Fill(), 0.8f);
    EXPECT_LT(Fill(), 1.0f);
    EXPECT_FALSE(View->claimWithAdButton->GetGameObject().ActiveSelf());
    Seconds(0.9);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(Top(), "FLAK MK2");
    EXPECT_TRUE(View->claimWithAdButton->GetGameObject().ActiveSelf());
    Click(*View->claimWithAdButton);
    EXPECT_EQ(Economy.GetQuantity("flak2"), 1);
    EXPECT_EQ(Flow.Calls,
              (std::vector<std::string>{"ShowRewardedVideo", "FadeIn", "DisposeLevel", "ToNextLevel"}));
    EXPECT_FALSE(View->IsActive());
}

TEST_F(LootBoxTest, AnOwnedRewardOpensWithContinueAndNeverOffersNoThanks) {
    Economy.Inventory["flak2"] = 1;
    Popup->noThanksButtonDelay = 0.5f;
    LootBoxModel::LootBox(0.5f, 1.0f, &Box);
    Seconds(2);
    EXPECT_FALSE(View->claimWithAdButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(View->simpleClaimButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(View->simpleClaimButtonText->GetText(), "CONTINUE");
}

TEST_F(LootBoxTest, APartlyFilledBoxKeepsTheDefaultButtonsAndRoundsHalvesToEven) {
    struct Case {
        float before, after;
        std::string shown;
    };
    for (const Case& c : {Case{0.0f, 0.125f, "LOOT\n12%"}, Case{0.125f, 0.375f, "LOOT\n38%"}}) {
        LootBoxModel::LootBox(c.before, c.after, &Box);
        Seconds(1.5);
        EXPECT_EQ(Top(), c.shown);
        EXPECT_TRUE(View->defaultButtonsContainer->ActiveSelf());
        Popup->CloseImmediate();
    }
}

TEST_F(LootBoxTest, AClaimThatArrivesAfterContinueGrantsNothing) {
    Flow.HoldAd = true;
    LootBoxModel::LootBox(0.9f, 1.0f, &Box);
    Seconds(1.5);
    Click(*View->claimWithAdButton);
    Popup->Model()->Continue();
    Flow.PendingSuccess();
    EXPECT_EQ(Economy.GetQuantity("flak2"), 0);
    EXPECT_EQ(std::count(Flow.Calls.begin(), Flow.Calls.end(), "ToNextLevel"), 1);
}

class TopBarTest : public ScreensFixture {
public:
    TopBarTest() {
        Bar = &Screen<TopBarViewModel>(View);
        View->moneyIndicator = &Label(*View->contentRoot, "Money");
        View->levelIndicator = &Label(*View->contentRoot, "Level");
        View->targetLockContainer = &Child(*View->contentRoot, "Lock");
        Start();
    }
    TopBarViewModel* Bar = nullptr;
    TopBarView* View = nullptr;
};

TEST_F(TopBarTest, TheStoredCoinsShowAtOnceAndLaterChangesCount) {
    Bar->Model()->Money.SetValue(12345);
    Bar->Model()->Level.SetValue(1);
    Bar->Open();
    Frame();
    EXPECT_EQ(View->moneyIndicator->GetText(), "12,345");
    EXPECT_EQ(View->levelIndicator->GetText(), "LEVEL 1");
    EXPECT_FALSE(View->levelIndicator->GetGameObject().ActiveSelf());
    EXPECT_FALSE(View->targetLockContainer->ActiveSelf());
    Bar->Model()->Money.SetValue(12445);
    engine::Time::Current().SetTimeScale(0);
    Seconds(0.26);
    EXPECT_NE(View->moneyIndicator->GetText(), "12,345");
    EXPECT_NE(View->moneyIndicator->GetText(), "12,445");
    Seconds(0.3);
    EXPECT_EQ(View->moneyIndicator->GetText(), "12,445");
}

TEST_F(TopBarTest, TheCoinPanelOpensTheShopOverTheCurrentPopup) {
    View->moneyIndicatorShopButton = &Button(*View->contentRoot, "Coins");
    Bar->Open();
    Click(*View->moneyIndicatorShopButton);
    EXPECT_EQ(Flow.Calls, std::vector<std::string>{"ShowShopOnTop"});
}

}  // namespace
}  // namespace game::test
