#include "game/flow/GameScreens.h"

#include <typeinfo>

#include "game/ui/screens/DefeatViewModel.h"
#include "game/ui/screens/LootBoxViewModel.h"
#include "game/ui/screens/NoInternetConnectionViewModel.h"
#include "game/ui/screens/RankUpViewModel.h"
#include "game/ui/screens/RateUsViewModel.h"
#include "game/ui/screens/SettingsViewModel.h"
#include "game/ui/screens/ShopViewModel.h"
#include "game/ui/screens/TopBarViewModel.h"
#include "game/ui/screens/VictoryViewModel.h"
#include "game/ui/zeltmark/GameUIModule.h"

namespace game {
namespace {

template <typename TViewModel>
TViewModel* Find() {
    GameUIModule* module = GameUIModule::Instance();
    return module ? module->Get<TViewModel>() : nullptr;
}

// A registered view-model with its view, or none.
struct Screen {
    ViewModel* viewModel = nullptr;
    View* view = nullptr;
};

template <typename TViewModel>
Screen ScreenOf() {
    TViewModel* viewModel = Find<TViewModel>();
    if (!viewModel || !viewModel->HasView()) return {};
    return {viewModel, &static_cast<View&>(viewModel->GetView())};
}

Screen ScreenOf(PopupType type) {
    switch (type) {
        case PopupType::Defeat:
            return ScreenOf<DefeatViewModel>();
        case PopupType::Victory:
            return ScreenOf<VictoryViewModel>();
        case PopupType::VictoryWithHalfCP:
            return ScreenOf<VictoryViewModelWithHalfCP>();
        case PopupType::BonusLevelVictory:
            return ScreenOf<AirChaseLevelVictoryViewModel>();
        case PopupType::LootBox:
            return ScreenOf<LootBoxViewModel>();
        case PopupType::RankUp:
            return ScreenOf<RankUpViewModel>();
        case PopupType::RateUs:
            return ScreenOf<RateUsViewModel>();
        case PopupType::Settings:
            return ScreenOf<SettingsViewModel>();
        case PopupType::NoInternetConnection:
            return ScreenOf<NoInternetConnectionViewModel>();
        case PopupType::Shop:
            return ScreenOf<ShopViewModel>();
        case PopupType::Untracked:
            break;
    }
    return {};
}

template <typename TViewModel>
void OpenVictory(const PopupRequest& request) {
    auto* viewModel = Find<TViewModel>();
    if (!viewModel) return;
    auto& model = *viewModel->Model();
    model.EarnedMoney.SetValue(request.earnedMoney);
    model.CanWatchAd.SetValue(request.canWatchAd);
    model.closeAction = request.onClosed;
    model.InitializeAdStateTracking();
    viewModel->Open();
}

}  // namespace

GameScreens::GameScreens(std::unique_ptr<ILevelMap> map) : _map(std::move(map)) {
    _activated = ViewModel::Activated.Subscribe(
        [this](ViewModel& viewModel) { Activated().Raise(TypeOf(viewModel)); });
    _deactivated = ViewModel::Deactivated.Subscribe(
        [this](ViewModel& viewModel) { Deactivated().Raise(TypeOf(viewModel)); });
}

GameScreens::~GameScreens() {
    ViewModel::Activated.Unsubscribe(_activated);
    ViewModel::Deactivated.Unsubscribe(_deactivated);
}

PopupType GameScreens::TypeOf(const ViewModel& viewModel) {
    if (dynamic_cast<const ShopViewModel*>(&viewModel)) return PopupType::Shop;
    if (dynamic_cast<const DefeatViewModel*>(&viewModel)) return PopupType::Defeat;
    if (dynamic_cast<const VictoryViewModel*>(&viewModel)) return PopupType::Victory;
    if (dynamic_cast<const VictoryViewModelWithHalfCP*>(&viewModel)) return PopupType::VictoryWithHalfCP;
    if (dynamic_cast<const AirChaseLevelVictoryViewModel*>(&viewModel)) return PopupType::BonusLevelVictory;
    if (dynamic_cast<const LootBoxViewModel*>(&viewModel)) return PopupType::LootBox;
    if (dynamic_cast<const RankUpViewModel*>(&viewModel)) return PopupType::RankUp;
    if (dynamic_cast<const RateUsViewModel*>(&viewModel)) return PopupType::RateUs;
    // The settings popup counts by its exact type only.
    if (typeid(viewModel) == typeid(SettingsViewModel)) return PopupType::Settings;
    if (dynamic_cast<const NoInternetConnectionViewModel*>(&viewModel))
        return PopupType::NoInternetConnection;
    return PopupType::Untracked;
}

void GameScreens::Open(PopupType type, const PopupRequest& request) {
    switch (type) {
        case PopupType::Victory:
            return OpenVictory<VictoryViewModel>(request);
        case PopupType::VictoryWithHalfCP:
            return OpenVictory<VictoryViewModelWithHalfCP>(request);
        case PopupType::BonusLevelVictory:
            return OpenVictory<AirChaseLevelVictoryViewModel>(request);
        case PopupType::Defeat:
            if (auto* defeat = Find<DefeatViewModel>()) {
                defeat->Model()->CanWatchAd.SetValue(request.canWatchAd);
                defeat->Model()->InitializeAdState();
                defeat->Open();
            }
            return;
        case PopupType::RankUp:
            if (auto* rankUp = Find<RankUpViewModel>()) {
                rankUp->Model()->CloseAction = request.onClosed;
                rankUp->Open();
            }
            return;
        case PopupType::RateUs:
            if (auto* rateUs = Find<RateUsViewModel>()) {
                rateUs->Model()->CloseAction = request.onClosed;
                rateUs->Open();
            }
            return;
        case PopupType::Settings:
            if (auto* settings = Find<SettingsViewModel>()) settings->Open();
            return;
        case PopupType::NoInternetConnection:
            // Follows the latest wish also when it comes while the popup animates.
            if (auto* noInternet = Find<NoInternetConnectionViewModel>()) noInternet->Toggle(true);
            return;
        case PopupType::LootBox:
            LootBoxModel::LootBox(request.lootBox.before, request.lootBox.after, request.lootBox.box);
            return;
        case PopupType::Shop:
            if (auto* shop = Find<ShopViewModel>()) {
                shop->Model()->customCloseAction = request.onClosed;
                shop->Model()->CanWatchAds.SetValue(request.canWatchAd);
                shop->Model()->Initialize();
                shop->Open();
            }
            return;
        case PopupType::Untracked:
            return;
    }
}

void GameScreens::Close(PopupType type, bool animated, std::function<void()> onClosed) {
    if (type == PopupType::NoInternetConnection) {
        if (auto* noInternet = Find<NoInternetConnectionViewModel>()) noInternet->Toggle(false);
        return;
    }
    const Screen screen = ScreenOf(type);
    if (!screen.view || !screen.view->IsActive()) return;
    if (animated) return screen.viewModel->Close(std::move(onClosed));
    screen.viewModel->CloseImmediate();
    // Still active: it was animating and kept its course, so it has not closed.
    if (!screen.view->IsActive() && onClosed) onClosed();
}

bool GameScreens::IsOpen(PopupType type) const {
    if (type == PopupType::NoInternetConnection) {
        auto* noInternet = Find<NoInternetConnectionViewModel>();
        return noInternet && noInternet->Model()->Opened;
    }
    const Screen screen = ScreenOf(type);
    return screen.view && screen.view->IsActive();
}

TopBarModel* GameScreens::TopBar() {
    auto* topBar = Find<TopBarViewModel>();
    return topBar ? topBar->Model() : nullptr;
}

void GameScreens::SetTopBarMoney(int money) {
    if (auto* topBar = TopBar()) topBar->Money.SetValue(money);
}

void GameScreens::SetTopBarLevel(int level) {
    if (auto* topBar = TopBar()) topBar->Level.SetValue(level);
}

void GameScreens::SetLevelIndicatorVisible(bool visible) {
    if (auto* topBar = TopBar()) topBar->LevelIndicatorVisible.SetValue(visible);
}

void GameScreens::ShowMoney(bool show) {
    if (auto* topBar = TopBar()) topBar->ShowMoney.SetValue(show);
}

void GameScreens::ShowTargetLock(bool show) {
    if (auto* topBar = TopBar()) topBar->ShowTargetLock.SetValue(show);
}

void GameScreens::OpenTopBar() {
    if (auto* topBar = Find<TopBarViewModel>()) topBar->Open();
}

void GameScreens::ShowMap(int lastPlayedLevel, std::function<void()> onContinueClicked) {
    if (_map) _map->Show(lastPlayedLevel, std::move(onContinueClicked));
}

void GameScreens::HideMap() {
    if (_map) _map->Hide();
}

bool GameScreens::IsMapOpen() const {
    return _map && _map->IsOpen();
}

}  // namespace game
