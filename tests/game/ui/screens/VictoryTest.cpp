#include <gtest/gtest.h>

#include "engine/animation/Tweens.h"
#include "game/ui/screens/TopBarViewModel.h"
#include "game/ui/screens/VictoryViewModel.h"
#include "tests/game/ui/screens/ScreensFixture.h"

namespace game::test {
namespace {

class VictoryTest : public ScreensFixture {
public:
    VictoryTest() {
        TopBarView* bar = nullptr;
        TopBar = &Screen<TopBarViewModel>(bar);
        bar->moneyIndicator = &Label(bar->GetGameObject(), "Money");
        // The small panel, not listed in the registry; it wakes when the popup first shows it.
        engine::GameObject& panel = engine::GameObject::Create("CrossPromo");
        panel.SetActive(false);
        Panel = &panel.AddComponent<CrossPromoViewModelSmall>();
        Panel->view = &panel.AddComponent<CrossPromoViewSmall>();
        Popup = &Screen<VictoryViewModel>(View);
        engine::GameObject& content = *View->contentRoot;
        View->earnedMoneyIndicator = &Label(content, "Earned");
        View->multiplyRewardAdButtonContainer = &Child(content, "AdHolder");
        View->multiplyRewardAdButton = &Button(*View->multiplyRewardAdButtonContainer, "AdButton");
        View->continueButton = &Button(content, "Continue");
        View->contentRootTransform = &content.AddComponent<engine::ui::RectTransform>();
        View->crossPromo = Panel;
        Start();
        TopBar->Open();
    }

    VictoryModel& Model() { return *Popup->Model(); }
    // What the popup flow does before it opens the popup.
    void Show(int earned) {
        Model().EarnedMoney.SetValue(earned);
        Model().CanWatchAd.SetValue(Ads.Ready);
        Model().closeAction = [this] { ++Closes; };
        Model().InitializeAdStateTracking();
        TopBar->Model()->ShowMoney.SetValue(true);
        Popup->Open();
    }
    engine::ui::Button& AdButton() { return *View->multiplyRewardAdButton; }
    engine::ui::Button& ContinueButton() { return *View->continueButton; }

    TopBarViewModel* TopBar = nullptr;
    CrossPromoViewModelSmall* Panel = nullptr;
    VictoryViewModel* Popup = nullptr;
    VictoryView* View = nullptr;
    int Closes = 0;
};

TEST_F(VictoryTest, ContinueMovesTheCoinsIntoTheTopBarAndClosesOnce) {
    Player.Coins = 150;  // already holds the level's 50
    Show(50);
    Seconds(0.1);
    EXPECT_EQ(View->earnedMoneyIndicator->GetText(), "$50");
    EXPECT_FALSE(ContinueButton().GetGameObject().ActiveSelf());
    Seconds(2.2);
    ASSERT_TRUE(ContinueButton().GetGameObject().ActiveSelf());
    Click(ContinueButton());
    Click(ContinueButton());
    EXPECT_FALSE(AdButton().Interactable) << "the doubling is withdrawn";
    EXPECT_EQ(TopBar->Model()->Money.Value(), 150);
    Seconds(0.4);
    EXPECT_EQ(Closes, 0);
    Seconds(0.2);
    EXPECT_EQ(Closes, 1);
    EXPECT_FALSE(TopBar->Model()->ShowMoney.Value());
    EXPECT_EQ(View->earnedMoneyIndicator->GetText(), "$0");
    Seconds(2);
    EXPECT_EQ(Closes, 1);
}

TEST_F(VictoryTest, TheDoubledRewardIsPaidOnceAndContinueIsRefusedWhileItCounts) {
    Player.Coins = 150;
    Ads.Delay = 0;
    Show(50);
    Click(AdButton());
    EXPECT_EQ(Player.Coins, 200);
    Click(AdButton());
    Click(ContinueButton());
    EXPECT_EQ(Player.Coins, 200);
    EXPECT_FALSE(AdButton().Interactable);
    EXPECT_FALSE(engine::Tweens::IsTweening(&View->multiplyRewardAdButtonContainer->GetTransform()));
    Seconds(0.8);
    EXPECT_EQ(TopBar->Model()->Money.Value(), 200);
    EXPECT_EQ(Closes, 0);
    Seconds(0.5);
    EXPECT_EQ(Closes, 1);
    EXPECT_TRUE(TopBar->Model()->ShowMoney.Value()) << "the doubled path leaves the money shown";
    EXPECT_EQ(Flow.Calls, std::vector<std::string>{"ShowRewardedVideo"});
}

TEST_F(VictoryTest, ARefusedAdLeavesThePopupAsItWas) {
    Flow.NextAd = false;
    Show(50);
    Click(AdButton());
    EXPECT_EQ(Player.Coins, 0);
    EXPECT_TRUE(AdButton().Interactable);
    EXPECT_EQ(Model().EarnedMoney.Value(), 50);
}

TEST_F(VictoryTest, TheDoublingButtonPulsesExactlyWhileAnAdIsReady) {
    Ads.Ready = false;
    Show(50);
    engine::ui::Graphic& graphic = *AdButton().TargetGraphic;
    engine::Transform& holder = View->multiplyRewardAdButtonContainer->GetTransform();
    EXPECT_FALSE(AdButton().Interactable);
    EXPECT_FALSE(engine::Tweens::IsTweening(&holder));
    Ads.Report(true);
    EXPECT_TRUE(AdButton().Interactable);
    EXPECT_EQ(graphic.Color, engine::Color(0.75f, 0.75f, 0.75f, 1));
    Seconds(0.3);
    EXPECT_GT(holder.LocalScale().x, 1.0f);
    Ads.Report(false);
    EXPECT_FALSE(AdButton().Interactable);
    EXPECT_EQ(graphic.Color, engine::Color::White);
    EXPECT_EQ(holder.LocalScale(), engine::Vector3(1, 1, 1));
}

TEST_F(VictoryTest, AContinueDelayBelowATenthShowsTheButtonAtOnce) {
    Ads.Delay = 0.05f;
    Show(10);
    EXPECT_TRUE(ContinueButton().GetGameObject().ActiveSelf());
    EXPECT_EQ(ContinueButton().GetTransform().LocalScale(), engine::Vector3(1, 1, 1));
}

TEST_F(VictoryTest, TheSmallPanelComesAfterEveryEvenWinWhileCrossPromotionIsOn) {
    struct Case {
        bool crossPromo;
        int won;
        bool panelOpen;
        float contentY;
    };
    for (const Case& c :
         {Case{false, 2, false, -200}, Case{true, 3, false, -200}, Case{true, 4, true, -300}}) {
        Settings.CrossPromo = c.crossPromo;
        Player.Level = c.won;
        Show(10);
        Seconds(0.2);
        EXPECT_EQ(Panel->GetView().IsOpened(), c.panelOpen) << c.won;
        EXPECT_EQ(View->contentRootTransform->AnchoredPosition.y, c.contentY) << c.won;
        Popup->CloseImmediate();
        EXPECT_FALSE(Panel->GetView().IsOpened());
    }
}

TEST_F(VictoryTest, TheBonusLevelOffersNoDoublingForAnEmptyRewardAndFollowsTheAdAgainAfterARefusal) {
    AirChaseLevelVictoryView* view = nullptr;
    // A second module: the fixture's one is already initialized.
    Module->viewModels.clear();
    auto& bonus = Screen<AirChaseLevelVictoryViewModel>(view);
    view->multiplyRewardAdButtonContainer = &Child(*view->contentRoot, "AdHolder");
    view->multiplyRewardAdButton = &Button(*view->multiplyRewardAdButtonContainer, "AdButton");
    bonus.Initialize();
    AirChaseLevelVictoryModel& model = *bonus.Model();
    model.InitializeAdStateTracking();
    model.EarnedMoney.SetValue(0);
    Ads.Report(true);
    EXPECT_FALSE(model.CanWatchAd.Value());
    model.EarnedMoney.SetValue(30);
    Ads.Report(true);
    EXPECT_TRUE(model.CanWatchAd.Value());
    bonus.Open();
    Flow.NextAd = false;
    Click(*view->multiplyRewardAdButton);
    Ads.Report(false);
    EXPECT_FALSE(model.CanWatchAd.Value()) << "tracking again after the refusal";
}

}  // namespace
}  // namespace game::test
