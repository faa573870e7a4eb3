/*
 * Gives the screen tests a running engine with the packaged screen templates and the lists of
 * screens to load. The constructor starts the engine in a chosen device language, registers the
 * modules and makes a canvas; Load and LoadMap then instantiate templates under it. Everything
 * loaded is searched for authored references that point nowhere: Checked picks the component
 * types, EmptyRefs collects their empty fields, and MAY_BE_EMPTY names the exceptions. Singletons
 * are reset before the engine starts and after it is gone, so tests do not pass state on to each
 * other.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
#include "kernel/toolkit/SingletonReset.h"
#include "localization/Polyglen.h"
#include "localization/RegisterLocalization.h"
#include "tests/game/ui/screens/ScreensFixture.h"

namespace game::test {

// The screens of each scene, in registry order: the top bar first, so that every popup lies
// above it.
inline const std::vector<std::string> GAME_SCREENS = {"TopBar",
                                                      "VictoryPopup",
                                                      "VictoryPopupWithHalfCP",
                                                      "AirChaseLevelVictoryPopup",
                                                      "DefeatPopup",
                                                      "RankUpPopup",
                                                      "SettingsPopup",
                                                      "RateUsPopup",
                                                      "NoInternetPopup",
                                                      "LootBoxPopup",
                                                      "ShopPopup"};
inline const std::vector<std::string> SPLASH_SCREENS = {"ForceUpdatePopup"};
// The screens of both scenes.
inline const std::vector<std::string> ALL_SCREENS = [] {
    // The two lists copied here must stay defined above this one. Inline variables of a header are
    // initialised in the order of their definition, so moving this up would copy lists that are
    // not built yet.
    std::vector<std::string> all = GAME_SCREENS;
    all.insert(all.end(), SPLASH_SCREENS.begin(), SPLASH_SCREENS.end());
    return all;
}();
// References that may stay empty: the level-end popups lead the flow on and have no back
// button.
inline const std::vector<std::string> MAY_BE_EMPTY = {"backButton"};

// The cross-promotion panels live inside the screens that host them, outside every registry.
inline bool IsPanel(const ViewModel* viewModel) {
    // Load leaves these out of its result and of its count, so a screen hosting a panel still
    // yields exactly one view-model.
    return dynamic_cast<const CrossPromoViewModelSmall*>(viewModel) ||
           dynamic_cast<const CrossPromoViewModelLarge*>(viewModel);
}

// The components whose authored references must all point somewhere.
inline bool Checked(engine::Component* component) {
    // Works as a list of admitted types. A component of another type is passed over without a
    // word, so a new screen element with authored references has to be added here to be checked.
    return dynamic_cast<View*>(component) || dynamic_cast<ViewModel*>(component) ||
           dynamic_cast<RankView*>(component) || dynamic_cast<ModernToggleElement*>(component) ||
           dynamic_cast<OnOffIndicator*>(component) || dynamic_cast<MapView*>(component) ||
           dynamic_cast<ShopCategoryButton*>(component) || dynamic_cast<CustomButtonElement*>(component) ||
           dynamic_cast<ShopItemElement*>(component) || dynamic_cast<PageIndicatorElement*>(component);
}

// Collects the references a component lists that point nowhere.
class EmptyRefs : public engine::Fields {
public:
    std::vector<std::string> Names;
    void Visit(std::string_view name, const Slot& slot) override {
        // A slot holds one kind of field at a time. A single reference is tested directly, while
        // lists and nested groups are walked with this same visitor, so references at any depth
        // end up in Names. An empty list adds nothing.
        if (auto* ref = std::get_if<RefSlot>(&slot); ref && !ref->Get()) Names.emplace_back(name);
        if (auto* list = std::get_if<ListSlot>(&slot))
            for (std::size_t i = 0; i < list->Size(); ++i) list->VisitElement(*this, i);
        if (auto* nested = std::get_if<NestedSlot>(&slot)) nested->Visit(*this);
    }
};

// The packaged screen templates under a 1080 x 1920 canvas.
class PackagedScreensFixture : public engine::test::EngineFixture {
public:
    // The interface language follows the device's, as in the game.
    explicit PackagedScreensFixture(const std::string& deviceLanguage = "en_US.UTF-8")
        : EngineFixture({.Resources = "assets/resources", .Tag = "game-ui", .Deferred = true}) {
        // Clears what an earlier test in the same process left behind, before the engine starts
        // and fills the singletons anew.
        kernel::ResetSingletons();
        StartEngine([&](engine::EngineSettings& settings) {
            settings.PackagedFolder = std::filesystem::path(GAME_SOURCE_DIR) / "assets/packaged";
            // The language is set while the engine is being configured, as InjectDefault below
            // already works with it. This is how a derived fixture changes the language: it passes
            // another locale to the constructor.
            settings.Settings.Set("localization.deviceLanguage", deviceLanguage);
        });
        // Registration comes before any Load, because the templates are made of component types
        // from these modules.
        localization::RegisterLocalization(Engine->GetRegistry());
        localization::Polyglen::InjectDefault();
        engine::ui::RegisterUi(Engine->GetRegistry());
        engine::RegisterAnimation(Engine->GetRegistry());
        RegisterZeltmark(Engine->GetRegistry());
        RegisterScreens(Engine->GetRegistry());
        // This is the size most tests work with. A derived fixture may set another one once this
        // constructor is done.
        Engine->System<engine::ui::UiSystem>().SetScreenSize({1080, 1920});
        Canvas = &engine::GameObject::Create("Canvas");
        Canvas->AddComponent<engine::ui::RectTransform>();
        Canvas->AddComponent<engine::ui::Canvas>();
    }
    ~PackagedScreensFixture() override {
        // The engine goes first, while the singletons its objects may use still exist. Doing it
        // here and not leaving it to the base class also keeps Logs alive through the shutdown,
        // since members are destroyed only after this body has run.
        Engine.reset();
        kernel::ResetSingletons();
    }

    // Instantiates the screens in order under the canvas and lists their view-models.
    std::vector<engine::Ref<ViewModel>> Load(const std::vector<std::string>& names) {
        std::vector<engine::Ref<ViewModel>> viewModels;
        for (const std::string& name : names) {
            auto tree = Engine->GetResources().Load<engine::Template>("Screens/" + name);
            // A missing template fails the test but does not stop it, so the remaining names are
            // still tried. The result is then shorter than the list of names.
            EXPECT_TRUE(tree) << name;
            if (!tree) continue;
            // Each screen becomes a child of the canvas after those before it, so the order of the
            // names decides what lies on top.
            engine::GameObject& screen = engine::Instantiate(*tree, &Canvas->GetTransform());
            std::size_t listed = 0;
            // Inactive objects are searched too, as a closed popup's view-model may sit on one.
            for (ViewModel* viewModel : screen.GetComponentsInChildren<ViewModel>(true)) {
                if (IsPanel(viewModel)) continue;
                viewModels.emplace_back(viewModel);
                ++listed;
            }
            // Callers rely on one view-model per name. With none the screen could not be opened,
            // and with two the list would no longer match the names.
            EXPECT_EQ(listed, 1u) << name;
            ExpectNoDanglingReference(screen, name);
        }
        return viewModels;
    }

    // The map is in none of the lists of screens and is loaded by itself. The caller gets its root
    // object, where Load returns view-models.
    engine::GameObject& LoadMap() {
        auto tree = Engine->GetResources().Load<engine::Template>("Screens/LevelMap");
        EXPECT_TRUE(tree);
        engine::GameObject& map = engine::Instantiate(*tree, &Canvas->GetTransform());
        ExpectNoDanglingReference(map, "LevelMap");
        return map;
    }

    // Serializes each checked component into a collector, which reads the fields without a list of
    // them being kept here. Failures are added without stopping, so a single run names all the
    // empty fields of a screen together with the object they belong to.
    static void ExpectNoDanglingReference(engine::GameObject& screen, const std::string& name) {
        for (const auto& component : screen.GetComponentsInChildren<engine::Component>(true)) {
            if (!Checked(component)) continue;
            // A new collector for each component keeps the names apart, so a failure is reported
            // under the right object.
            EmptyRefs empty;
            component->Serialize(empty);
            // The exceptions are matched by field name alone. A backButton may therefore be empty
            // on any checked component, whatever its type.
            for (const std::string& field : empty.Names)
                if (std::find(MAY_BE_EMPTY.begin(), MAY_BE_EMPTY.end(), field) == MAY_BE_EMPTY.end())
                    ADD_FAILURE() << name << "/" << component->GetGameObject().Name() << ": " << field
                                  << " points nowhere";
        }
    }

    // Members are built before the constructor's body runs, so messages from the engine's start
    // are captured as well.
    engine::ScopedLogCapture Logs;
    engine::GameObject* Canvas = nullptr;
};

}  // namespace game::test
