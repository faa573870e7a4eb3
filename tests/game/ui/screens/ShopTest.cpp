#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/screens/ShopViewModel.h"
#include "game/ui/screens/TopBarViewModel.h"
#include "tests/game/ui/screens/FakeEconomy.h"
#include "tests/game/ui/screens/ScreensFixture.h"

namespace game::test {
namespace {

using Category = ShopItemCategory;

// The shop popup built in code over a table of three mortars, one anti-tank gun and two
// anti-air guns.
class ShopTest : public ScreensFixture {
public:
    ShopTest() {
        ScreenServices::Current().Economy = &Economy;
        ScreenServices::Current().PlayButtonClick = [this] { ++Clicks; };
        Economy.Player = &Player;
        Economy.AddEntry("mortar1", 0, Category::Mortar);
        Economy.AddEntry("mortar2", 100, Category::Mortar);
        Economy.AddEntry("mortar3", 250, Category::Mortar);
        Economy.AddEntry("tank1", 0, Category::AntiTank);
        Economy.AddEntry("flak1", 0, Category::AntiAir);
        Economy.AddEntry("flak2", 300, Category::AntiAir);
        Economy.Inventory = {{"mortar1", 1}, {"tank1", 1}};
        Economy.Selected = {{Category::Mortar, "mortar1"}, {Category::AntiTank, "tank1"}};

        TopBarView* bar = nullptr;
        TopBar = &Screen<TopBarViewModel>(bar);
        Popup = &Screen<ShopViewModel>(View);
        engine::GameObject& content = *View->contentRoot;
        View->popupContentRoot = &content.GetTransform();
        View->mortarCategoryButton = &Tab(content, Category::Mortar);
        View->antiTankCategoryButton = &Tab(content, Category::AntiTank);
        View->antiAirCategoryButton = &Tab(content, Category::AntiAir);
        View->buyButton = &Custom(content, "Buy");
        View->freeButton = &Custom(content, "Free");
        View->topCloseButton = &Button(content, "CloseTop");
        View->bottomCloseButton = &Button(content, "CloseBottom");
        View->textDisplay = &Label(content, "Price");
        engine::GameObject& scroller = Child(content, "Scroller");
        scroller.AddComponent<engine::ui::RectTransform>().SizeDelta = {600, 400};
        auto& snap = scroller.AddComponent<engine::ui::PageScroller>();
        engine::GameObject& pages = Child(scroller, "Pages");
        snap.Content = &pages.AddComponent<engine::ui::RectTransform>();
        snap.PreviousButton = &Button(scroller, "Previous");
        snap.NextButton = &Button(scroller, "Next");
        View->scrollSnap = &snap;
        View->elementsRoot = &pages.GetTransform();
        View->indicatorRoot = &Child(content, "Dots").GetTransform();

        engine::GameObject& page = Child(content, "PageTemplate");
        page.SetActive(false);
        page.AddComponent<engine::ui::RectTransform>();
        Popup->pageTemplate = &page.AddComponent<ShopItemElement>();
        Popup->pageTemplate->thumbnail = &page.AddComponent<engine::ui::Image>();
        engine::GameObject& dot = Child(content, "DotTemplate");
        dot.SetActive(false);
        Popup->dotTemplate = &dot.AddComponent<PageIndicatorElement>();
        Popup->dotTemplate->indicator = &Child(dot, "On");
        Popup->positiveFeedbackColor = engine::Color::Green;
        Popup->negativeFeedbackColor = engine::Color::Red;
        Start();
        Frame();  // the view's start and the scroller's
        Frame();
    }

    ShopCategoryButton& Tab(engine::GameObject& parent, Category category) {
        engine::GameObject& object = Child(parent, "Tab");
        auto& tab = object.AddComponent<ShopCategoryButton>();
        tab.tabPage = category;
        tab.buttonImage = &object.AddComponent<engine::ui::Image>();
        tab.normalSprite = Normal;
        tab.selectedSprite = Marked;
        return tab;
    }
    CustomButtonElement& Custom(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& object = Child(parent, name);
        auto& button = object.AddComponent<CustomButtonElement>();
        button.blackens.emplace_back(&Child(object, "Dark"));
        button.blackens.back()->SetActive(false);
        return button;
    }

    ShopModel& Model() { return *Popup->Model(); }
    // What the popup flow does to open the shop.
    void Show() {
        Model().customCloseAction = [this] { ++Closes; };
        Model().CanWatchAds.SetValue(Ads.Ready);
        Model().Initialize();
        TopBar->Model()->ShowMoney.SetValue(true);
        Popup->Open();
        Seconds(0.5);
    }
    // A swipe that ends on the page.
    void Swipe(int page) {
        View->scrollSnap->GoToPage(page);
        Seconds(0.5);
    }
    static void Press(CustomButtonElement& button) { button.OnPointerClick({}); }
    static void Press(ShopCategoryButton& tab) { tab.OnPointerClick({}); }
    std::string Shown() { return Model().CurrentState.Value().selectedItemId; }
    std::string Text() { return View->textDisplay->GetText(); }
    bool Darkened(const CustomButtonElement& button) { return button.blackens[0]->ActiveSelf(); }
    bool Visible(const engine::Component& component) { return component.GetGameObject().ActiveSelf(); }
    int DotOn() {
        const auto& dots = Popup->Indicators();
        for (std::size_t i = 0; i < dots.size(); ++i)
            if (dots[i]->indicator->ActiveSelf()) return static_cast<int>(i);
        return -1;
    }

    static inline const std::shared_ptr<engine::ui::Sprite> Normal = std::make_shared<engine::ui::Sprite>();
    static inline const std::shared_ptr<engine::ui::Sprite> Marked = std::make_shared<engine::ui::Sprite>();
    FakeEconomy Economy;
    TopBarViewModel* TopBar = nullptr;
    ShopViewModel* Popup = nullptr;
    ShopView* View = nullptr;
    int Closes = 0;
    int Clicks = 0;
};

TEST_F(ShopTest, OpeningShowsTheStoredSelectionOfTheMortarTabAndReopeningKeepsTabAndPage) {
    Show();
    EXPECT_EQ(Shown(), "mortar1");
    EXPECT_EQ(Popup->Elements().size(), 3u);
    EXPECT_EQ(DotOn(), 0);
    EXPECT_EQ(View->mortarCategoryButton->buttonImage->Sprite, Marked);
    EXPECT_EQ(View->antiAirCategoryButton->buttonImage->Sprite, Normal);
    EXPECT_EQ(Text(), "SELECTED");
    EXPECT_FALSE(Visible(*View->buyButton));
    // Binding is not browsing: nothing is selected again.
    EXPECT_TRUE(Economy.SelectionWrites.empty());

    Press(*View->antiAirCategoryButton);
    Swipe(1);
    EXPECT_EQ(Shown(), "flak2");
    Click(*View->topCloseButton);
    Seconds(0.5);
    EXPECT_EQ(Closes, 1);
    EXPECT_FALSE(TopBar->Model()->ShowMoney.Value());
    Show();
    EXPECT_EQ(Model().SelectedPage.Value(), Category::AntiAir);
    EXPECT_EQ(Shown(), "flak2");
    EXPECT_EQ(DotOn(), 1);
    EXPECT_EQ(View->antiAirCategoryButton->buttonImage->Sprite, Marked);
    EXPECT_EQ(View->mortarCategoryButton->buttonImage->Sprite, Normal);
    // The close action ran once and was cleared.
    Model().customCloseAction = nullptr;
    Click(*View->bottomCloseButton);
    Seconds(0.5);
    EXPECT_EQ(Closes, 1);
}

TEST_F(ShopTest, ATabShowsItsSelectionOrItsFirstEntryWhichIsSelectedOnlyWhenOwned) {
    Show();
    // Anti-air has no stored selection; its first entry is not owned.
    Press(*View->antiAirCategoryButton);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Shown(), "flak1");
    EXPECT_EQ(Popup->Elements().size(), 2u);
    EXPECT_EQ(Popup->Indicators().size(), 2u);
    EXPECT_EQ(Economy.Selected.count(Category::AntiAir), 0u);
    EXPECT_TRUE(Visible(*View->buyButton) && Visible(*View->freeButton));
    // Anti-tank: one page, owned, selected again on the change.
    Press(*View->antiTankCategoryButton);
    EXPECT_EQ(Shown(), "tank1");
    EXPECT_EQ(Popup->Elements().size(), 1u);
    EXPECT_EQ(Economy.SelectionWrites, std::vector<std::string>{"tank1"});
    // A press on the tab shown changes nothing.
    Press(*View->antiTankCategoryButton);
    EXPECT_EQ(Clicks, 2);
    // A selection stored under another tab is not shown there.
    Economy.Selected[Category::Mortar] = "flak2";
    Press(*View->mortarCategoryButton);
    EXPECT_EQ(Shown(), "mortar1");
    EXPECT_EQ(Popup->Elements().size(), 3u);
    EXPECT_EQ(Popup->Elements()[2]->Model->Id(), "mortar3");
}

TEST_F(ShopTest, SwipingOntoAnOwnedWeaponSelectsItAndOntoAnotherShowsItsPrice) {
    Economy.Inventory["mortar3"] = 1;
    Player.Coins = 150;
    Show();
    Swipe(1);
    EXPECT_EQ(Shown(), "mortar2");
    EXPECT_EQ(Economy.Selected[Category::Mortar], "mortar1");
    EXPECT_EQ(Text(), "$100");
    EXPECT_EQ(View->textDisplay->Color, engine::Color::Green);
    EXPECT_TRUE(Visible(*View->buyButton) && Visible(*View->freeButton));
    EXPECT_TRUE(View->buyButton->Interactable());
    Swipe(2);
    EXPECT_EQ(Economy.Selected[Category::Mortar], "mortar3");
    EXPECT_EQ(Text(), "SELECTED");
    EXPECT_FALSE(Visible(*View->buyButton) || Visible(*View->freeButton));
}

TEST_F(ShopTest, BuyingWithExactlyThePriceSucceedsAndBelowItIsRefused) {
    Player.Coins = 99;
    Show();
    Swipe(1);
    EXPECT_FALSE(View->buyButton->Interactable());
    EXPECT_TRUE(Darkened(*View->buyButton));
    EXPECT_EQ(View->textDisplay->Color, engine::Color::Red);
    Press(*View->buyButton);
    Model().UnlockItem();  // refused by the model too, not only by the button
    EXPECT_EQ(Player.Coins, 99);
    EXPECT_TRUE(Economy.Unlocked.empty());

    Player.Coins = 100;
    Swipe(0);
    Swipe(1);
    EXPECT_TRUE(View->buyButton->Interactable());
    EXPECT_FALSE(Darkened(*View->buyButton));
    Press(*View->buyButton);
    EXPECT_EQ(Player.Coins, 0);
    EXPECT_EQ(Economy.GetQuantity("mortar2"), 1);
    EXPECT_EQ(Economy.Selected[Category::Mortar], "mortar2");
    EXPECT_EQ(Text(), "SELECTED");
    EXPECT_FALSE(Visible(*View->buyButton) || Visible(*View->freeButton));
}

TEST_F(ShopTest, TheFreeButtonFollowsTheAdAndAWatchedAdUnlocksAndSelectsUnderTheBlocker) {
    Ads.Ready = false;
    Show();
    Swipe(2);
    EXPECT_TRUE(Darkened(*View->freeButton));
    Ads.Report(true);
    EXPECT_FALSE(Darkened(*View->freeButton));

    Flow.HoldAd = true;
    Press(*View->freeButton);
    EXPECT_TRUE(View->screenBlocker->ActiveSelf());
    Flow.PendingFailure();
    EXPECT_FALSE(View->screenBlocker->ActiveSelf());
    EXPECT_EQ(Economy.GetQuantity("mortar3"), 0);

    Press(*View->freeButton);
    Flow.PendingSuccess();
    EXPECT_FALSE(View->screenBlocker->ActiveSelf());
    EXPECT_EQ(Economy.Unlocked, std::vector<std::string>{"mortar3"});
    EXPECT_EQ(Economy.Selected[Category::Mortar], "mortar3");
    EXPECT_EQ(Text(), "SELECTED");
    // Closed, the shop no longer follows the ad.
    Click(*View->topCloseButton);
    Seconds(0.5);
    Ads.Report(false);
    EXPECT_TRUE(Model().CanWatchAds.Value());
}

TEST_F(ShopTest, AReportBeyondTheListLocksOnTheLastEntryUntilTheNextReport) {
    Show();
    View->scrollSnap->OnPageChanged.Raise(7);
    EXPECT_EQ(Shown(), "mortar3");
    EXPECT_TRUE(Model().Locked.Value());
    Seconds(0.5);  // the scroller glides there and reports
    EXPECT_FALSE(Model().Locked.Value());
    EXPECT_EQ(View->scrollSnap->CurrentPage(), 2);
    View->scrollSnap->OnPageChanged.Raise(-1);
    EXPECT_EQ(Shown(), "mortar1");
    Seconds(0.5);
    EXPECT_FALSE(Model().Locked.Value());
}

TEST_F(ShopTest, TheScrollerGlidesOnRealTimeWhileTheGameIsPaused) {
    engine::Time::Current().SetTimeScale(0);
    Economy.Inventory["mortar2"] = 1;
    Show();
    Swipe(1);
    EXPECT_EQ(Economy.Selected[Category::Mortar], "mortar2");
}

TEST_F(ShopTest, TheContentIsLaidOutOffScreenOnceBeforeTheFirstOpening) {
    engine::GameObject& root = engine::GameObject::Create("Shop2");
    auto& view = root.AddComponent<ShopView>();
    engine::GameObject& content = Child(root, "Content");
    content.GetTransform().SetLocalPosition({0, 10, 0});
    content.SetActive(false);
    view.popupContentRoot = &content.GetTransform();
    Engine->RunFrame();  // no time passes: no fixed step yet
    EXPECT_TRUE(content.ActiveSelf());
    EXPECT_EQ(content.GetTransform().LocalPosition(), engine::Vector3(-100000, 0, 0));
    Frame();
    EXPECT_FALSE(content.ActiveSelf());
    EXPECT_EQ(content.GetTransform().LocalPosition(), engine::Vector3(0, 10, 0));
    EXPECT_EQ(content.GetTransform().LocalScale(), engine::Vector3(0, 0, 0));
}

}  // namespace
}  // namespace game::test
