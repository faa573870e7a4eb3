#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/FlowScreenServices.h"
#include "game/flow/IGameScreens.h"
#include "game/ui/screens/MapView.h"
#include "kernel/toolkit/SingletonBehaviour.h"
#include "kernel/toolkit/Subscription.h"

namespace game {

// The game scene's interface manager: installs the screens' services as it wakes (and removes
// them when it goes), sets up the scene's screen registry and the top bar, opens the game
// flow's popups with their data, keeps the list of open popups and turns it into the game's
// pause, keeps one main popup open at a time, owns the full-screen fade and shows the level
// map. All delays and fades count real time. Main thread.
class GameUIManager final : public kernel::SingletonBehaviour<GameUIManager> {
public:
    static constexpr double POPUP_DELAY = 1.5;

    using Action = std::function<void()>;

    void Serialize(engine::Fields& fields) override {
        fields.Field("_fade", _fade);
        fields.Field("_mapView", _mapView);
        fields.Field("InGamePanel", InGamePanel);
    }

    // InitializeUi sets the registry's screens unless others were set before it.
    void SetScreens(std::unique_ptr<IGameScreens> screens);
    IGameScreens& Screens() { return *_screens; }

    void InitializeUi();
    bool AnyPopupActive() const { return !activePopups.empty(); }
    bool IsMapOpen() const { return _screens->IsMapOpen(); }
    const std::vector<PopupType>& ActivePopups() const { return activePopups; }

    // Nothing, and no callback, when the overlay is already covering (FadeIn) or clear (FadeOut).
    void FadeIn(Action onStart, Action onComplete, float duration, float delay);
    void FadeOut(Action onStart, Action onComplete, float duration, float delay);
    float FadeAlpha() const { return _fade ? _fade->Alpha : 0.0f; }

    void ShowVictoryPopup(int earnedMoney, Action onPopupClosed, bool immediate);
    void ShowVictoryPopupWithHalfCP(int earnedMoney, Action onPopupClosed, bool immediate);
    void ShowBonusLevelVictoryPopup(int earnedMoney, Action onPopupClosed, bool immediate);
    void ShowRankUpPopup(Action onPopupClosed);
    void ShowRateUsPopup(Action onPopupClosed);
    void ShowDefeatPopup();
    void ShowShopPopup(Action onClosed);
    void ShowShopOnTop();
    void ShowLootBoxPopup(const LootBoxProgress& progress);
    void ToggleNoInternetConnectionPopup(bool value);
    void ShowMap(Action onContinueClicked);
    void HideMap();
    void DelayedInvoke(double delay, Action callback);

    engine::Ref<engine::ui::RectTransform> InGamePanel;

protected:
    void OnWake() override;
    void OnTeardown() override;

private:
    void OnViewModelActivated(PopupType type);
    void OnViewModelDeactivated(PopupType type);
    void ShowVictoryFamily(PopupType type, int earnedMoney, bool canWatchAd, Action onPopupClosed,
                           bool immediate);
    void Fade(float target, Action onStart, Action onComplete, float duration, float delay);
    engine::Routine FadeRoutine(float target, Action onStart, Action onComplete, float duration, float delay);
    engine::Routine DelayRoutine(double delay, Action callback);
    void Subscribe();
    void Unsubscribe();

    engine::Ref<engine::ui::CanvasGroup> _fade;
    // The level map; without one the next level follows at once (InterimLevelMap).
    engine::Ref<MapView> _mapView;
    FlowScreenServices _services;
    std::unique_ptr<IGameScreens> _screens;
    bool _screensSet = false;
    std::optional<PopupType> currentViewModel;
    std::vector<PopupType> activePopups;
    bool openOnTop = false;
    engine::RoutineHandle _fadeRoutine;
    kernel::Subscription _activated;
    kernel::Subscription _deactivated;
};

}  // namespace game
