#include "game/flow/GameUIManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameServiceHooks.h"
#include "game/flow/InterimLevelMap.h"
#include "game/flow/MapViewLevelMap.h"
#include "game/flow/PlayerData.h"
#include "game/ui/screens/MapView.h"
#include "game/ui/screens/TopBarViewModel.h"
#include "game/ui/zeltmark/GameUIModule.h"
#include "kernel/toolkit/SaturatingInt.h"

namespace game {
namespace {

// Until InitializeUi sets up the registry: nothing opens, so nothing is ever listed.
class NoScreens final : public IGameScreens {
public:
    void Open(PopupType, const PopupRequest&) override {}
    void Close(PopupType, bool, std::function<void()>) override {}
    bool IsOpen(PopupType) const override { return false; }
    void SetTopBarMoney(int) override {}
    void SetTopBarLevel(int) override {}
    void SetLevelIndicatorVisible(bool) override {}
    void ShowMoney(bool) override {}
    void ShowTargetLock(bool) override {}
    void OpenTopBar() override {}
    void ShowMap(int, std::function<void()>) override {}
    void HideMap() override {}
    bool IsMapOpen() const override { return false; }
};

void SetPaused(bool value) {
    if (auto* game = GameManager::Instance()) game->Paused.SetValue(value);
}

}  // namespace

void GameUIManager::OnWake() {
    // Before the registry initializes: the screens' models read the services when they are made.
    _services.InstallForGame(*this);
    if (!_screens) _screens = std::make_unique<NoScreens>();
    if (_fade) _fade->GetGameObject().SetActive(false);
    Subscribe();
}

void GameUIManager::OnTeardown() {
    Unsubscribe();
    // The screens go with the scene; the services must not outlive the managers behind them.
    _screens = std::make_unique<NoScreens>();
    _services.Clear();
    SingletonBehaviour::OnTeardown();
}

void GameUIManager::SetScreens(std::unique_ptr<IGameScreens> screens) {
    Unsubscribe();
    _screensSet = static_cast<bool>(screens);
    _screens = screens ? std::move(screens) : std::make_unique<NoScreens>();
    Subscribe();
}

void GameUIManager::Subscribe() {
    _activated = _screens->Activated().Subscribe([this](PopupType type) { OnViewModelActivated(type); });
    _deactivated =
        _screens->Deactivated().Subscribe([this](PopupType type) { OnViewModelDeactivated(type); });
}

void GameUIManager::Unsubscribe() {
    if (!_screens) return;
    _screens->Activated().Unsubscribe(_activated);
    _screens->Deactivated().Unsubscribe(_deactivated);
}

void GameUIManager::InitializeUi() {
    GameUIModule* module = GameUIModule::Instance();
    const bool registered = module && module->InitializeModule();
    if (!_screensSet) {
        std::unique_ptr<ILevelMap> map;
        if (_mapView)
            map = std::make_unique<MapViewLevelMap>(_mapView);
        else
            map = std::make_unique<InterimLevelMap>(*this);
        SetScreens(std::make_unique<GameScreens>(std::move(map)));
    }
    _screens->SetTopBarMoney(PlayerData::Coin());
    _screens->SetTopBarLevel(kernel::SaturatingInt::Add(PlayerData::LastPlayedLevel(), 1));
    _screens->SetLevelIndicatorVisible(true);
    _screens->OpenTopBar();
    if (!registered) return;
    auto* topBar = module->Get<TopBarViewModel>();
    const bool topBarOpen = topBar && topBar->HasView() && topBar->GetView().IsActive();
    engine::Log::Info("Game interface: " + std::to_string(module->Count()) + " screens, top bar " +
                      (topBarOpen ? "open" : "closed"));
}

void GameUIManager::OnViewModelActivated(PopupType type) {
    if (IsMainPopup(type)) {
        if (std::find(activePopups.begin(), activePopups.end(), type) == activePopups.end())
            activePopups.push_back(type);
        if (!openOnTop) {
            // Opening a main popup closes the one shown before it; listed first, so the pause holds.
            if (currentViewModel && *currentViewModel != type) _screens->Close(*currentViewModel, true);
            currentViewModel = type;
        }
    } else if (type == PopupType::NoInternetConnection) {
        if (std::find(activePopups.begin(), activePopups.end(), type) == activePopups.end())
            activePopups.push_back(type);
    }
    if (!activePopups.empty()) SetPaused(true);
}

void GameUIManager::OnViewModelDeactivated(PopupType type) {
    std::erase(activePopups, type);
    if (activePopups.empty()) SetPaused(false);
}

void GameUIManager::FadeIn(Action onStart, Action onComplete, float duration, float delay) {
    if (FadeAlpha() >= 1.0f) return;
    Fade(1.0f, std::move(onStart), std::move(onComplete), duration, delay);
}

void GameUIManager::FadeOut(Action onStart, Action onComplete, float duration, float delay) {
    if (FadeAlpha() <= 0.0f) return;
    Fade(0.0f, std::move(onStart), std::move(onComplete), duration, delay);
}

void GameUIManager::Fade(float target, Action onStart, Action onComplete, float duration, float delay) {
    if (!_fade) return;
    StopRoutine(_fadeRoutine);
    if (target > 0) _fade->GetGameObject().SetActive(true);
    _fadeRoutine =
        StartRoutine(FadeRoutine(target, std::move(onStart), std::move(onComplete), duration, delay));
}

engine::Routine GameUIManager::FadeRoutine(float target, Action onStart, Action onComplete, float duration,
                                           float delay) {
    if (delay > 0) co_await engine::SecondsRealtime(delay);
    if (onStart) onStart();
    const float from = _fade ? _fade->Alpha : target;
    double elapsed = 0;
    while (_fade && elapsed < duration) {
        co_await engine::NextFrame();
        elapsed += engine::Engine::Current().GetTime().UnscaledDeltaTime();
        const double share = duration > 0 ? std::min(1.0, elapsed / duration) : 1.0;
        if (_fade) _fade->Alpha = from + static_cast<float>((target - from) * share);
    }
    if (!_fade) co_return;
    _fade->Alpha = target;
    if (target <= 0) _fade->GetGameObject().SetActive(false);
    if (onComplete) onComplete();
}

void GameUIManager::DelayedInvoke(double delay, Action callback) {
    StartRoutine(DelayRoutine(delay, std::move(callback)));
}

engine::Routine GameUIManager::DelayRoutine(double delay, Action callback) {
    co_await engine::SecondsRealtime(delay);
    if (callback) callback();
}

void GameUIManager::ShowVictoryFamily(PopupType type, int earnedMoney, bool canWatchAd, Action onPopupClosed,
                                      bool immediate) {
    PopupRequest request{
        .earnedMoney = earnedMoney, .canWatchAd = canWatchAd, .onClosed = std::move(onPopupClosed)};
    DelayedInvoke(immediate ? 0.0 : POPUP_DELAY, [this, type, request] {
        _screens->ShowMoney(true);
        _screens->Open(type, request);
    });
}

void GameUIManager::ShowVictoryPopup(int earnedMoney, Action onPopupClosed, bool immediate) {
    ShowVictoryFamily(PopupType::Victory, earnedMoney, GameServiceHooks::Current().IsRewardedVideoReady(),
                      std::move(onPopupClosed), immediate);
}

void GameUIManager::ShowVictoryPopupWithHalfCP(int earnedMoney, Action onPopupClosed, bool immediate) {
    ShowVictoryFamily(PopupType::VictoryWithHalfCP, earnedMoney,
                      GameServiceHooks::Current().IsRewardedVideoReady(), std::move(onPopupClosed),
                      immediate);
}

void GameUIManager::ShowBonusLevelVictoryPopup(int earnedMoney, Action onPopupClosed, bool immediate) {
    ShowVictoryFamily(PopupType::BonusLevelVictory, earnedMoney,
                      earnedMoney > 0 && GameServiceHooks::Current().IsRewardedVideoReady(),
                      std::move(onPopupClosed), immediate);
}

void GameUIManager::ShowRankUpPopup(Action onPopupClosed) {
    PopupRequest request{.onClosed = std::move(onPopupClosed)};
    DelayedInvoke(POPUP_DELAY, [this, request] { _screens->Open(PopupType::RankUp, request); });
}

void GameUIManager::ShowRateUsPopup(Action onPopupClosed) {
    _screens->Open(PopupType::RateUs, {.onClosed = std::move(onPopupClosed)});
}

void GameUIManager::ShowDefeatPopup() {
    _screens->Open(PopupType::Defeat, {.canWatchAd = GameServiceHooks::Current().IsRewardedVideoReady()});
}

void GameUIManager::ShowShopPopup(Action onClosed) {
    PopupRequest request{.canWatchAd = GameServiceHooks::Current().IsRewardedVideoReady(),
                         .onClosed = std::move(onClosed)};
    _screens->ShowMoney(true);
    _screens->Open(PopupType::Shop, request);
}

void GameUIManager::ShowShopOnTop() {
    openOnTop = true;
    ShowShopPopup([this] {
        const bool overMoneyScreen =
            activePopups.size() == 1 &&
            (activePopups[0] == PopupType::LootBox || activePopups[0] == PopupType::Victory ||
             activePopups[0] == PopupType::VictoryWithHalfCP);
        if (overMoneyScreen) _screens->ShowMoney(true);
    });
    openOnTop = false;
}

void GameUIManager::ShowLootBoxPopup(const LootBoxProgress& progress) {
    _screens->Open(PopupType::LootBox, {.lootBox = progress});
}

void GameUIManager::ToggleNoInternetConnectionPopup(bool value) {
    const bool open = _screens->IsOpen(PopupType::NoInternetConnection);
    if (open && !value) _screens->Close(PopupType::NoInternetConnection, true);
    if (!open && value) _screens->Open(PopupType::NoInternetConnection, {});
}

void GameUIManager::ShowMap(Action onContinueClicked) {
    _screens->ShowMap(PlayerData::LastPlayedLevel(), std::move(onContinueClicked));
    _screens->SetLevelIndicatorVisible(false);
}

void GameUIManager::HideMap() {
    _screens->HideMap();
    _screens->SetLevelIndicatorVisible(true);
    _screens->SetTopBarLevel(kernel::SaturatingInt::Add(PlayerData::LastPlayedLevel(), 1));
    _screens->OpenTopBar();
}

}  // namespace game
