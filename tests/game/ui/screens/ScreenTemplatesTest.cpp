#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/RegisterAnimation.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUi.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/screens/CrossPromoViewModelLarge.h"
#include "game/ui/screens/CrossPromoViewModelSmall.h"
#include "game/ui/screens/DefeatViewModel.h"
#include "game/ui/screens/LootBoxViewModel.h"
#include "game/ui/screens/MapView.h"
#include "game/ui/screens/ModernToggleElement.h"
#include "game/ui/screens/RankUpViewModel.h"
#include "game/ui/screens/RateUsViewModel.h"
#include "game/ui/screens/RegisterScreens.h"
#include "game/ui/screens/ShopViewModel.h"
#include "game/ui/screens/TopBarViewModel.h"
#include "game/ui/screens/VictoryViewModel.h"
#include "game/ui/zeltmark/RegisterZeltmark.h"
#include "game/ui/zeltmark/SplashUIModule.h"
#include "tests/game/ui/screens/PackagedScreensFixture.h"

namespace game::test {
namespace {

using ScreenTemplatesTest = PackagedScreensFixture;

TEST_F(ScreenTemplatesTest, EveryScreenLoadsWithItsWidgetsAndEachSceneRegistersOneOfEachType) {
    GameUIModule& game = engine::GameObject::Create("GameUI").AddComponent<GameUIModule>();
    game.viewModels = Load(GAME_SCREENS);
    EXPECT_TRUE(game.InitializeModule());
    SplashUIModule& splash = engine::GameObject::Create("SplashUI").AddComponent<SplashUIModule>();
    splash.viewModels = Load(SPLASH_SCREENS);
    EXPECT_TRUE(splash.InitializeModule());
    EXPECT_FALSE(Logs->Contains(engine::LogType::Error));
    EXPECT_FALSE(Logs->Contains(engine::LogType::Exception));
}

TEST_F(ScreenTemplatesTest, BackdropsAndBlockersCoverTheScreenAndSwallowThePointer) {
    for (const auto& viewModel : Load(GAME_SCREENS)) {
        auto* view = viewModel->GetGameObject()
                         .GetTransform()
                         .Parent()
                         ->GetGameObject()
                         .GetComponentInChildren<AnimatedView>(true);
        if (!view) continue;  // the top bar
        const std::string name = view->GetGameObject().GetTransform().Parent()->GetGameObject().Name();
        ASSERT_TRUE(view->backgroundBlocker) << name;
        for (engine::GameObject* cover : {view->backgroundBlocker.Get(), view->screenBlocker.Get()}) {
            if (!cover) continue;
            auto* rect = cover->GetComponent<engine::ui::RectTransform>();
            auto* graphic = cover->GetComponent<engine::ui::Graphic>();
            ASSERT_TRUE(rect && graphic) << name << "/" << cover->Name();
            EXPECT_TRUE(graphic->RaycastTarget) << name << "/" << cover->Name();
            EXPECT_EQ(rect->AnchorMin, engine::Vector2(0, 0)) << name << "/" << cover->Name();
            EXPECT_EQ(rect->AnchorMax, engine::Vector2(1, 1)) << name << "/" << cover->Name();
        }
    }
}

TEST_F(ScreenTemplatesTest,
       TheDefeatAndLootBoxPopupsHaveAScreenBlockerAndTheBoxsShopSitsInItsDefaultButtons) {
    GameUIModule& game = engine::GameObject::Create("GameUI").AddComponent<GameUIModule>();
    game.viewModels = Load(GAME_SCREENS);
    ASSERT_TRUE(game.InitializeModule());
    EXPECT_TRUE(game.Get<DefeatViewModel>()->GetView().screenBlocker);
    LootBoxView& box = game.Get<LootBoxViewModel>()->GetView();
    EXPECT_TRUE(box.screenBlocker);
    ASSERT_TRUE(box.shopButton && box.defaultButtonsContainer);
    EXPECT_TRUE(box.shopButton->GetTransform().IsChildOf(box.defaultButtonsContainer->GetTransform()));
}

TEST_F(ScreenTemplatesTest, TheShopHasAScreenBlockerAndItsPageAndDotPrototypesStayHidden) {
    GameUIModule& game = engine::GameObject::Create("GameUI").AddComponent<GameUIModule>();
    game.viewModels = Load(GAME_SCREENS);
    ASSERT_TRUE(game.InitializeModule());
    ShopViewModel& shop = *game.Get<ShopViewModel>();
    ShopView& view = shop.GetView();
    EXPECT_TRUE(view.screenBlocker);
    ASSERT_TRUE(view.scrollSnap && view.elementsRoot && view.popupContentRoot);
    EXPECT_EQ(&view.scrollSnap->Content->GetTransform(), view.elementsRoot.Get());
    EXPECT_EQ(view.popupContentRoot.Get(), &view.contentRoot->GetTransform());
    for (engine::Component* prototype : {static_cast<engine::Component*>(shop.pageTemplate.Get()),
                                         static_cast<engine::Component*>(shop.dotTemplate.Get())}) {
        ASSERT_TRUE(prototype);
        EXPECT_FALSE(prototype->GetGameObject().ActiveSelf());
        EXPECT_TRUE(prototype->GetTransform().IsChildOf(view.GetTransform()));
    }
    EXPECT_TRUE(shop.pageTemplate->GetGameObject().GetComponent<engine::ui::RectTransform>());
}

TEST_F(ScreenTemplatesTest, ThePanelsLieInsideTheirHostsUnlistedAndAsleepUntilShown) {
    GameUIModule& game = engine::GameObject::Create("GameUI").AddComponent<GameUIModule>();
    game.viewModels = Load(GAME_SCREENS);
    ASSERT_TRUE(game.InitializeModule());
    for (const auto& viewModel : game.viewModels) EXPECT_FALSE(IsPanel(viewModel.Get()));
    VictoryView& small = game.Get<VictoryViewModel>()->GetView();
    VictoryViewWithHalfCP& large = game.Get<VictoryViewModelWithHalfCP>()->GetView();
    ASSERT_TRUE(small.crossPromo && large.crossPromo);
    EXPECT_TRUE(small.crossPromo->GetTransform().IsChildOf(small.GetTransform()));
    EXPECT_TRUE(large.crossPromo->GetTransform().IsChildOf(large.GetTransform()));
    engine::GameObject& map = LoadMap();
    auto* mapView = map.GetComponent<MapView>();
    ASSERT_TRUE(mapView && mapView->crossPromoViewModel);
    EXPECT_TRUE(mapView->crossPromoViewModel->GetTransform().IsChildOf(map.GetTransform()));
    // None has opened itself: a panel wakes, binds and reports its impression only once shown.
    Frames(3);
    for (ViewModel* panel :
         {static_cast<ViewModel*>(small.crossPromo.Get()), static_cast<ViewModel*>(large.crossPromo.Get()),
          static_cast<ViewModel*>(mapView->crossPromoViewModel.Get())})
        EXPECT_FALSE(panel->GetGameObject().ActiveInHierarchy()) << panel->GetGameObject().Name();
}

TEST_F(ScreenTemplatesTest, TheLevelMapHasAPageOfPinsWithTrailsAndItsBackdropTakesThePointer) {
    engine::GameObject& map = LoadMap();
    EXPECT_FALSE(map.ActiveSelf()) << "the map is open while its object is active";
    auto& view = *map.GetComponent<MapView>();
    ASSERT_TRUE(view.HasPins());
    for (MapView::PinTrail* trail : [&] {
             std::vector<MapView::PinTrail*> all;
             for (auto& pin : view.trailPoints) all.push_back(&pin);
             all.push_back(&view.loopBackPinTrail);
             return all;
         }()) {
        EXPECT_TRUE(trail->pinView && trail->highlight);
        EXPECT_FALSE(trail->indicators.empty());
        EXPECT_GE(trail->scroll, 0.0f);
        EXPECT_LE(trail->scroll, 1.0f);
    }
    auto* rect = map.GetComponent<engine::ui::RectTransform>();
    auto* backdrop = map.GetComponent<engine::ui::Graphic>();
    ASSERT_TRUE(rect && backdrop);
    EXPECT_TRUE(backdrop->RaycastTarget);
    EXPECT_EQ(rect->AnchorMin, engine::Vector2(0, 0));
    EXPECT_EQ(rect->AnchorMax, engine::Vector2(1, 1));
    map.SetActive(true);
    view.Initialize(13, [] {});
    Frames(100);
    EXPECT_EQ(view.trailPoints[3].pinView->levelTextView->GetText(), "14");
    EXPECT_TRUE(view.continueButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Logs->Contains(engine::LogType::Error));
}

TEST_F(ScreenTemplatesTest, TheSettingsButtonCannotBeReachedAboveALevelEndPopup) {
    GameUIModule& game = engine::GameObject::Create("GameUI").AddComponent<GameUIModule>();
    game.viewModels = Load(GAME_SCREENS);
    ASSERT_TRUE(game.InitializeModule());
    TopBarViewModel& topBar = *game.Get<TopBarViewModel>();
    topBar.Open();
    Frame();
    engine::GameObject& settings = topBar.GetView().settingsButton->GetGameObject();
    const engine::Vector2 point = settings.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    auto& ui = Engine->System<engine::ui::UiSystem>();
    auto reaches = [&] {
        engine::GameObject* hit = ui.Raycast(point);
        return hit && hit->GetTransform().IsChildOf(settings.GetTransform());
    };
    EXPECT_TRUE(reaches());
    std::vector<ViewModel*> levelEnd = {game.Get<VictoryViewModel>(),
                                        game.Get<VictoryViewModelWithHalfCP>(),
                                        game.Get<AirChaseLevelVictoryViewModel>(),
                                        game.Get<DefeatViewModel>(),
                                        game.Get<RankUpViewModel>(),
                                        game.Get<RateUsViewModel>(),
                                        game.Get<LootBoxViewModel>()};
    for (ViewModel* popup : levelEnd) {
        popup->Open();
        Frames(10);
        EXPECT_FALSE(reaches()) << popup->GetGameObject().Name();
        popup->CloseImmediate();
        Frame();
    }
}

}  // namespace
}  // namespace game::test
