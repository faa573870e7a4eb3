#include <gtest/gtest.h>

#include "engine/input/InputEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/screens/DefeatViewModel.h"
#include "game/ui/screens/ForceOfferUpdateViewModel.h"
#include "game/ui/screens/LootBoxBehaviour.h"
#include "game/ui/screens/LootBoxViewModel.h"
#include "game/ui/screens/NoInternetConnectionViewModel.h"
#include "game/ui/screens/Placement.h"
#include "game/ui/screens/RankUpViewModel.h"
#include "game/ui/screens/RateUsViewModel.h"
#include "game/ui/screens/SettingsViewModel.h"
#include "game/ui/screens/ShopViewModel.h"
#include "game/ui/screens/TopBarViewModel.h"
#include "game/ui/screens/VictoryViewModel.h"
#include "game/ui/screens/WeaponLootBox.h"
#include "game/ui/zeltmark/SplashUIModule.h"
#include "kernel/logging/LogManager.h"
#include "kernel/toolkit/GlobalEventsManager.h"
#include "tests/game/ui/screens/FakeEconomy.h"
#include "tests/game/ui/screens/PackagedScreensFixture.h"

namespace game::test {
namespace {

// The packaged screens with the game's services faked, tapped through the pointer routing.
class ScreenMotionsTest : public PackagedScreensFixture {
public:
    ScreenMotionsTest() {
        Economy.Player = &Player;
        // Tabs of four, one and two weapons.
        for (const char* id : {"m1", "m2", "m3", "m4"}) Economy.AddEntry(id, 100, ShopItemCategory::Mortar);
        Economy.AddEntry("t1", 100, ShopItemCategory::AntiTank);
        for (const char* id : {"a1", "a2"}) Economy.AddEntry(id, 100, ShopItemCategory::AntiAir);
        ScreenServices::Install(
            {.Flow = &Flow, .Player = &Player, .Ads = &Ads, .Settings = &Settings, .Economy = &Economy});
        Module = &engine::GameObject::Create("GameUI").AddComponent<GameUIModule>();
        Module->viewModels = Load(GAME_SCREENS);
        EXPECT_TRUE(Module->InitializeModule());
        Frames(3);  // the scene's first frames: the shop lays its pages out once, off screen
    }
    ~ScreenMotionsTest() override {
        Engine.reset();
        ScreenServices::Clear();
    }

    static engine::Vector2 ScreenCenter(const engine::Transform& element) {
        return engine::ui::RectOf(element.GetGameObject())->ScreenRect().Center();
    }
    void Tap(const engine::Transform& element) {
        const engine::Vector2 at = ScreenCenter(element);
        using Event = engine::Input::PointerEvent;
        Engine->System<engine::ui::UiSystem>().Route({{Event::Kind::Down, at}, {Event::Kind::Up, at}});
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / FrameStep + 0.5)); }

    FakeFlow Flow;
    FakePlayer Player;
    FakeAds Ads;
    FakeSettings Settings;
    FakeEconomy Economy;
    GameUIModule* Module = nullptr;
};

// Views move an element onto a marker by its place in the parent: the two must share one.
TEST_F(ScreenMotionsTest, EveryMarkerSharesItsElementsParent) {
    const SettingsView& settings = Module->Get<SettingsViewModel>()->GetView();
    const LootBoxView& box = Module->Get<LootBoxViewModel>()->GetView();
    struct Pair {
        const char* name;
        const engine::Transform* element;
        const engine::Transform* marker;
    };
    const std::vector<Pair> pairs = {
        {"audio off", settings.audioToggle->knob.Get(), settings.audioToggle->closed.Get()},
        {"audio on", settings.audioToggle->knob.Get(), settings.audioToggle->opened.Get()},
        {"vibration off", settings.vibrationToggle->knob.Get(), settings.vibrationToggle->closed.Get()},
        {"vibration on", settings.vibrationToggle->knob.Get(), settings.vibrationToggle->opened.Get()},
        {"box closed", box.lootBoxImage.Get(), box.lootBoxClosed.Get()},
        {"box opened", box.lootBoxImage.Get(), box.lootBoxOpened.Get()},
        {"reward start", &box.thumbnail->GetTransform(), box.thumbnailStart.Get()},
        {"reward end", &box.thumbnail->GetTransform(), box.thumbnailEnd.Get()}};
    for (const Pair& pair : pairs) {
        ASSERT_TRUE(pair.element && pair.marker) << pair.name;
        EXPECT_EQ(pair.element->Parent(), pair.marker->Parent()) << pair.name;
        EXPECT_TRUE(engine::ui::RectOf(pair.marker->GetGameObject())) << pair.name;
    }
}

TEST_F(ScreenMotionsTest, TheNewRankBadgeEndsInTheMiddleAndTheNextShowingStartsFromTheTemplate) {
    auto& rankUp = *Module->Get<RankUpViewModel>();
    RankUpView& view = rankUp.GetView();
    engine::Transform& badge = view._newRankContainer->GetTransform();
    const engine::Vector2 authored = PlacedAt(badge);
    for (int showing = 0; showing < 2; ++showing) {
        rankUp.Open();
        Seconds(0.3);
        EXPECT_GT(ScreenCenter(badge).x, 1080) << "the new badge waits outside the canvas";
        Seconds(0.8);
        EXPECT_NEAR(ScreenCenter(badge).x, 540, 0.5) << showing;
        EXPECT_LT(ScreenCenter(view._oldRankContainer->GetTransform()).x, 0) << showing;
        EXPECT_TRUE(view._closeButton->GetGameObject().ActiveInHierarchy());
        rankUp.Close();
        Seconds(0.3);
        EXPECT_EQ(PlacedAt(badge), authored);
    }
}

TEST_F(ScreenMotionsTest, TheToggleKnobSlidesOverFramesAndATapDuringTheSlideDoesNothing) {
    auto& settings = *Module->Get<SettingsViewModel>();
    settings.Open();
    Seconds(0.3);
    ModernToggleElement& toggle = *settings.GetView().audioToggle;
    ASSERT_TRUE(toggle.State());
    const float on = ScreenCenter(*toggle.opened).x, off = ScreenCenter(*toggle.closed).x;
    ASSERT_GT(on - off, 50) << "the markers stand apart";
    EXPECT_NEAR(ScreenCenter(*toggle.knob).x, on, 0.5);

    Tap(toggle.GetTransform());
    Frames(2);
    const float early = ScreenCenter(*toggle.knob).x;
    EXPECT_LT(early, on - 1);
    EXPECT_GT(early, off + 1);
    Tap(toggle.GetTransform());  // mid-slide: ignored
    Frames(2);
    EXPECT_LT(ScreenCenter(*toggle.knob).x, early) << "the knob keeps going";
    Seconds(toggle.animationDuration + 0.1);
    EXPECT_NEAR(ScreenCenter(*toggle.knob).x, off, 0.5);
    EXPECT_FALSE(toggle.State());
    EXPECT_EQ(Player.SoundWrites, std::vector<bool>{false});
}

TEST_F(ScreenMotionsTest, TheLootBoxPicturesReachTheirMarkers) {
    ItemData& reward = Economy.Catalogue["gun"];
    reward.id = "gun";
    reward.itemName = "Gun";
    WeaponLootBox box;
    box.adRewardId = "gun";
    box.quantity = 1;
    LootBoxView& view = Module->Get<LootBoxViewModel>()->GetView();
    LootBoxModel::LootBox(0.8f, 1.0f, &box);
    EXPECT_EQ(PlacedAt(*view.lootBoxImage), PlacedAt(*view.lootBoxClosed));
    // The reward shows once the box's opening reaches its open moment, not when it starts.
    auto* box3d = dynamic_cast<LootBoxBehaviour*>(view.lootBox.Get());
    ASSERT_TRUE(box3d && box3d->lootBoxAnimator);
    double opening = -1, claim = -1;
    for (double t = 0; t < 3.0 && claim < 0; t += FrameStep) {
        Frame();
        if (opening < 0 && box3d->lootBoxAnimator->IsInState("Opening")) opening = t;
        if (view.claimWithAdButton->GetGameObject().ActiveSelf()) claim = t;
    }
    ASSERT_GE(opening, 0.0) << "the box never opened";
    EXPECT_GE(claim - opening, 0.4) << "the reward waits for the box";
    Seconds(1.0);
    EXPECT_EQ(ScreenCenter(*view.lootBoxImage), ScreenCenter(*view.lootBoxOpened));
    ASSERT_TRUE(view.thumbnail->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(ScreenCenter(view.thumbnail->GetTransform()), ScreenCenter(*view.thumbnailEnd));
    EXPECT_NE(ScreenCenter(*view.thumbnailStart), ScreenCenter(*view.thumbnailEnd));
}

TEST_F(ScreenMotionsTest, AfterTenTabChangesTheShopHoldsExactlyItsPages) {
    auto& shop = *Module->Get<ShopViewModel>();
    ShopView& view = shop.GetView();
    shop.Model()->Initialize();
    shop.Open();
    Seconds(0.3);
    // The pages' and dots' parents hold nothing else.
    auto pagesOnScreen = [&] { return view.elementsRoot->ChildCount(); };
    auto dotsOnScreen = [&] { return view.indicatorRoot->ChildCount(); };
    const std::vector<std::pair<ShopCategoryButton*, int>> tabs = {
        {view.antiTankCategoryButton.Get(), 1}, {view.antiAirCategoryButton.Get(), 2},
        {view.mortarCategoryButton.Get(), 4},   {view.antiTankCategoryButton.Get(), 1},
        {view.mortarCategoryButton.Get(), 4},   {view.antiAirCategoryButton.Get(), 2},
        {view.antiTankCategoryButton.Get(), 1}, {view.mortarCategoryButton.Get(), 4},
        {view.antiAirCategoryButton.Get(), 2},  {view.antiTankCategoryButton.Get(), 1}};
    for (const auto& [tab, pages] : tabs) {
        Tap(tab->GetTransform());
        Seconds(0.5);
        EXPECT_EQ(pagesOnScreen(), pages);
        EXPECT_EQ(dotsOnScreen(), pages);
        EXPECT_EQ(shop.Elements().size(), static_cast<std::size_t>(pages));
        EXPECT_EQ(view.scrollSnap->PageCount(), pages);
    }
}

TEST_F(ScreenMotionsTest, TheCoinPanelOpensTheShopOverEveryLevelEndPopup) {
    auto& topBar = *Module->Get<TopBarViewModel>();
    topBar.Open();
    Frame();
    engine::Transform& coins = topBar.GetView().moneyIndicatorShopButton->GetTransform();
    const engine::Vector2 placed = ScreenCenter(coins);
    EXPECT_GT(placed.y, 1920 - 250) << "the panel stays in the bar";
    auto& ui = Engine->System<engine::ui::UiSystem>();
    auto reaches = [&](const engine::Transform& element) {
        engine::GameObject* hit = ui.Raycast(ScreenCenter(element));
        return hit && hit->GetTransform().IsChildOf(element);
    };
    const engine::Transform& settings = topBar.GetView().settingsButton->GetTransform();
    for (ViewModel* popup :
         std::vector<ViewModel*>{Module->Get<VictoryViewModel>(), Module->Get<VictoryViewModelWithHalfCP>(),
                                 Module->Get<AirChaseLevelVictoryViewModel>(), Module->Get<DefeatViewModel>(),
                                 Module->Get<RankUpViewModel>(), Module->Get<RateUsViewModel>(),
                                 Module->Get<LootBoxViewModel>()}) {
        popup->Open();
        Frames(10);
        const std::string name = popup->GetGameObject().Name();
        EXPECT_EQ(ScreenCenter(coins), placed) << name;
        EXPECT_TRUE(reaches(coins)) << name;
        EXPECT_FALSE(reaches(settings)) << name;
        Flow.Calls.clear();
        Tap(coins);
        EXPECT_EQ(Flow.Calls, std::vector<std::string>{"ShowShopOnTop"}) << name;
        popup->CloseImmediate();
        Frame();
    }
}

// The back key as the window and the input scripts send it: it presses the back button of the
// popup on top, and the log names that popup.
TEST_F(ScreenMotionsTest, TheBackKeyClosesEachScreenThatCanBeClosed) {
    kernel::LogManager::SetGlobalLevel(kernel::LogLevel::Debug);
    engine::GameObject::Create("Global Events Manager").AddComponent<kernel::GlobalEventsManager>();
    SplashUIModule& splash = engine::GameObject::Create("SplashUI").AddComponent<SplashUIModule>();
    splash.viewModels = Load(SPLASH_SCREENS);
    ASSERT_TRUE(splash.InitializeModule());
    Frame();
    int rateUsClosed = 0;
    Module->Get<RateUsViewModel>()->Model()->CloseAction = [&] {
        ++rateUsClosed;
        Module->Get<RateUsViewModel>()->Close();
    };
    struct Case {
        ViewModel* screen;
        const char* name;
        double before;  // seconds open before the back key
        bool closes;
    };
    const std::vector<Case> cases = {
        {Module->Get<SettingsViewModel>(), "SettingsPopup", 0.3, true},
        {Module->Get<ShopViewModel>(), "ShopPopup", 0.3, true},
        {Module->Get<RateUsViewModel>(), "RateUsPopup", 0.3, true},
        {Module->Get<RankUpViewModel>(), "RankUpPopup", 0.3, false},  // its close button waits
        {Module->Get<RankUpViewModel>(), "RankUpPopup", 1.5, true},
        {splash.Get<ForceOfferUpdateViewModel>(), "ForceUpdatePopup", 0.3, true},
        {Module->Get<NoInternetConnectionViewModel>(), "NoInternetPopup", 0.3, false},
        {Module->Get<VictoryViewModel>(), "VictoryPopup", 0.3, false},
        {Module->Get<DefeatViewModel>(), "DefeatPopup", 0.3, false},
        {Module->Get<LootBoxViewModel>(), "LootBoxPopup", 0.3, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.screen) << c.name;
        c.screen->Open();
        Seconds(c.before);
        Engine->GetInput().Feed(engine::InputEvent::Back());
        Seconds(0.5);
        EXPECT_TRUE(
            Logs->Contains(engine::LogType::Info, std::string("Sending closing signal for ") + c.name));
        EXPECT_EQ(c.screen->ScreenView()->IsActive(), !c.closes) << c.name << " after " << c.before << " s";
        c.screen->CloseImmediate();
        Frame();
    }
    EXPECT_EQ(rateUsClosed, 1);
    EXPECT_EQ(Player.RatedWrites, 1);
}

}  // namespace
}  // namespace game::test
