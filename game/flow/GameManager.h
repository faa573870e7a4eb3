#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/flow/GameCombatFlow.h"
#include "game/flow/LevelFinishedArgs.h"
#include "game/flow/LootBoxProgress.h"
#include "game/flow/PopupType.h"
#include "kernel/toolkit/SingletonBehaviour.h"
#include "kernel/toolkit/Subject.h"
#include "kernel/toolkit/Subscription.h"

namespace game {

// The game scene's main object: sets the scene up and loads the first level, owns the pause
// flag (the only writer of the time scale), runs the chain from a level's end to the next
// level, and gates rewarded and interstitial ads. Main thread.
class GameManager final : public kernel::SingletonBehaviour<GameManager> {
public:
    using Action = std::function<void()>;

    static constexpr double NO_INTERNET_WIRING_DELAY = 1.5;
    static constexpr float LEAVE_FADE = 1.0f;
    static constexpr float MAP_CONTINUE_FADE = 0.5f;

    void Serialize(engine::Fields& fields) override {
        fields.Field("RateUsLevelThreshold", RateUsLevelThreshold);
    }

    void InitializeGame();
    void RecoverFromFalsePauseAtLevelStart();
    void ShowRewardedVideo(Action onSuccess, Action onFailure);
    void ShowInterstitial(Action callback);
    void RetryLevel();
    void ToNextLevel();
    void OnStateChanged();
    void WaitAndDo(double seconds, Action callback);
    bool NoInternetPopup() const;

    kernel::Subject<bool> Paused{false};
    int RateUsLevelThreshold = 5;

    // The platform's focus and pause changes.
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool pauseStatus) override;

protected:
    void OnStart() override;
    void OnTeardown() override;

private:
    void OnPauseStateChanged(bool value);
    engine::Routine PauseRoutine(bool value);
    engine::Routine RecoverRoutine();
    engine::Routine WaitRoutine(double seconds, Action callback);
    void OnLevelLoaded();
    void OnLevelCompleted(LevelFinishedArgs args);
    void ShowVictory(int coins, bool immediate);
    void OnVictoryClosed();
    void CheckAndShowLootBoxPopup(PopupType openPopup);
    PopupType VictoryPopupType() const;
    void DisposeGame();

    engine::RoutineHandle _pauseRoutine;
    engine::RoutineHandle _recoverFromFalsePauseRoutine;
    // None until the first rewarded request ends: a player who never asked is not held back.
    std::optional<std::chrono::system_clock::time_point> _lastRewardedWatchedDate;
    bool _requestedRewardedVideo = false;
    bool _restart = false;
    bool _lostFocus = false;
    bool _paused = false;
    LootBoxProgress _progress;
    kernel::Subscription _pausedSubscription;
    kernel::Subscription _levelCompleted;
    kernel::Subscription _levelLoaded;
    kernel::Subscription _stateChanged;
    bool _disposed = false;
    // Combat's view of this scene's flow, installed while the scene runs.
    std::unique_ptr<GameCombatFlow> _combatFlow;
};

}  // namespace game
