#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/ui/zeltmark/GameUIModule.h"
#include "game/ui/zeltmark/SplashUIModule.h"
#include "tests/game/ui/zeltmark/ZeltmarkFixture.h"

namespace game::test {
namespace {

class RegistryTest : public ZeltmarkFixture {
public:
    GameUIModule& Module() { return engine::GameObject::Create("UI").AddComponent<GameUIModule>(); }
};

TEST_F(RegistryTest, LooksUpTheExactRuntimeTypeAndInitializesEveryEntry) {
    GameUIModule& module = Module();
    auto& popup = MakePopup();
    auto& other = MakePopup<OtherPopupViewModel>();
    module.viewModels = {&popup, &other};
    ASSERT_TRUE(module.InitializeModule());
    EXPECT_EQ(module.Get<PopupViewModel>(), &popup);
    EXPECT_EQ(module.Get<OtherPopupViewModel>(), &other);
    EXPECT_EQ(module.Get<ViewModel>(), nullptr);
    EXPECT_EQ(module.Get<BarViewModel>(), nullptr);
    EXPECT_NE(other.Model(), nullptr);
    EXPECT_FALSE(other.GetView().contentRoot->ActiveSelf());
}

TEST_F(RegistryTest, AListWithADuplicateOrAMissingEntryIsRefusedWhole) {
    auto& first = MakePopup();
    auto& bar = MakeBar();
    auto& second = MakePopup();
    engine::Ref<ViewModel> gone = &MakeBar();
    engine::GameObject& goneObject = gone->GetGameObject();
    engine::Destroy(goneObject);
    Frame();
    for (const auto& list : {std::vector<engine::Ref<ViewModel>>{&first, &bar, &second},
                             std::vector<engine::Ref<ViewModel>>{&first, gone}}) {
        GameUIModule& module = Module();
        module.viewModels = list;
        Logs->Clear();
        EXPECT_FALSE(module.InitializeModule());
        EXPECT_EQ(module.Get<PopupViewModel>(), nullptr);
        EXPECT_EQ(Logs->Find(engine::LogType::Error).size(), 1u);
        EXPECT_EQ(first.Model(), nullptr) << "nothing half-initialized";
    }
}

// Both scenes' modules share one registry; only the name in a refusal tells their logs apart.
TEST_F(RegistryTest, ARefusalNamesTheModuleOfItsScene) {
    auto& popup = MakePopup();
    auto refusal = [&](auto& module) {
        module.viewModels = {&popup, &popup};
        Logs->Clear();
        EXPECT_FALSE(module.InitializeModule());
        const auto errors = Logs->Find(engine::LogType::Error);
        return errors.empty() ? std::string() : errors.front().Message;
    };
    EXPECT_THAT(refusal(engine::GameObject::Create("Game UI").AddComponent<GameUIModule>()),
                testing::StartsWith("GameUIModule: view-model entry 1 "));
    EXPECT_THAT(refusal(engine::GameObject::Create("Splash UI").AddComponent<SplashUIModule>()),
                testing::StartsWith("SplashUIModule: view-model entry 1 "));
}

}  // namespace
}  // namespace game::test
