#include "game/flow/GameManager.h"

#include <cmath>

#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/routine/Waits.h"
#include "game/combat/TutorialManager.h"
#include "game/flow/AppManager.h"
#include "game/flow/AppSettings.h"
#include "game/flow/AudioManager.h"
#include "game/flow/CrashlyticsUtility.h"
#include "game/flow/EconomyUtility.h"
#include "game/flow/GameServiceHooks.h"
#include "game/flow/GameUIManager.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LootBoxManager.h"
#include "game/flow/PlayerData.h"
#include "game/flow/RankManager.h"
#include "game/flow/SessionManager.h"
#include "game/flow/ShopManager.h"
#include "game/ui/screens/LootBoxData.h"
#include "kernel/toolkit/SaturatingInt.h"

namespace game {
namespace {

GameUIManager& Ui() {
    return *GameUIManager::Instance();
}
GameServiceHooks& Services() {
    return GameServiceHooks::Current();
}

}  // namespace

void GameManager::OnStart() {
    InitializeGame();
}

void GameManager::InitializeGame() {
    _combatFlow = std::make_unique<GameCombatFlow>();
    CombatFlow::Set(_combatFlow.get());
    const engine::RefreshRateRatio rate = engine::Screen::Current().RefreshRate();
    if (rate.Denominator > 0)
        engine::Engine::Current().GetTime().SetTargetFrameRate(
            static_cast<int>(rate.Numerator / rate.Denominator));
    _pausedSubscription = Paused.Subscribe([this](bool, bool value) { OnPauseStateChanged(value); });
    InventoryManager::Instance()->Initialize();
    ShopManager::Instance()->Initialize();
    SessionManager::Instance()->InitializeSession();
    Ui().InitializeUi();
    if (auto* tutorials = TutorialManager::Instance()) tutorials->Initialize();
    _levelCompleted =
        LevelManager::LevelCompleted().Subscribe([this](LevelFinishedArgs args) { OnLevelCompleted(args); });
    _levelLoaded = LevelManager::LevelLoaded().Subscribe([this] { OnLevelLoaded(); });
    auto* levels = LevelManager::Instance();
    levels->Initialize();
    levels->LoadLevel();
    RecoverFromFalsePauseAtLevelStart();
    if (NoInternetPopup())
        WaitAndDo(NO_INTERNET_WIRING_DELAY, [this] {
            OnStateChanged();
            if (auto* app = AppManager::Instance())
                _stateChanged = app->StateChanged().Subscribe([this] { OnStateChanged(); });
        });
}

bool GameManager::NoInternetPopup() const {
    return Services().IsNoInternetPopup();
}

void GameManager::OnStateChanged() {
    auto* app = AppManager::Instance();
    if (!app) return;
    Ui().ToggleNoInternetConnectionPopup(app->State() == AppState::OFFLINE);
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    _lostFocus = !hasFocus;
    const bool running = hasFocus && !_paused;
    if (Paused) {
        if (running && !Ui().AnyPopupActive()) Paused.SetValue(false);
    } else if (!running) {
        Paused.SetValue(true);
    }
}

void GameManager::OnApplicationPause(bool pauseStatus) {
    _paused = pauseStatus;
    if (Paused) {
        if (!pauseStatus && !_lostFocus && !Ui().AnyPopupActive()) Paused.SetValue(false);
    } else if (pauseStatus || _lostFocus) {
        Paused.SetValue(true);
    }
}

void GameManager::OnPauseStateChanged(bool value) {
    StopRoutine(_pauseRoutine);
    _pauseRoutine = StartRoutine(PauseRoutine(value));
}

engine::Routine GameManager::PauseRoutine(bool value) {
    // The sound follows at once; the time scale a frame later, and only for the last change.
    if (auto* audio = AudioManager::Instance()) audio->SetMuteStatus(value || !PlayerData::SoundEnabled());
    co_await engine::NextFrame();
    engine::Engine::Current().GetTime().SetTimeScale(value ? 0.0 : 1.0);
    _pauseRoutine = {};
}

void GameManager::RecoverFromFalsePauseAtLevelStart() {
    StopRoutine(_recoverFromFalsePauseRoutine);
    _recoverFromFalsePauseRoutine = StartRoutine(RecoverRoutine());
}

engine::Routine GameManager::RecoverRoutine() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    Paused.SetValue(_paused || _lostFocus || Ui().AnyPopupActive());
    _recoverFromFalsePauseRoutine = {};
}

void GameManager::WaitAndDo(double seconds, Action callback) {
    StartRoutine(WaitRoutine(seconds, std::move(callback)));
}

engine::Routine GameManager::WaitRoutine(double seconds, Action callback) {
    co_await engine::SecondsRealtime(seconds);
    if (callback) callback();
}

void GameManager::OnLevelLoaded() {
    if (!_restart)
        Services().LevelState("Start", PlayerData::LastPlayedLevel());
    else
        _restart = false;
}

void GameManager::OnLevelCompleted(LevelFinishedArgs args) {
    auto& session = SessionManager::Instance()->data;
    const int coins =
        EconomyUtility::CalculateEarnedMoney(session.buildingKills, session.groundKills, session.airKills);
    const int played = PlayerData::LastPlayedLevel();
    // Everything the win earns is on disk before anything tells of the win: the analytics
    // line, the popups.
    const int level = kernel::SaturatingInt::Add(played, 1);
    if (args.success) {
        const PlayerData::WriteBatch batch;
        PlayerData::SetLastPlayedLevel(level);
        CrashlyticsUtility::SetLastPlayedLevel(level);
        PlayerData::SetCoin(kernel::SaturatingInt::Add(PlayerData::Coin(), coins));
        _progress = LootBoxManager::Instance()->GetLootBoxProgress(level);
        if (_progress.box && std::abs(_progress.after - 1.0f) < 0.01f) _progress.box->Collect();
    }
    Services().LevelState(args.success ? "Complete" : "Fail", played);
    if (args.success || !session.canContinue) SessionManager::Instance()->DisposeSession();
    Ui().Screens().ShowTargetLock(false);
    if (!args.success) {
        // Nothing of the player's changes at a defeat, but what the level did on the way is
        // stored before the popup, as at a win.
        PlayerData::Flush();
        Ui().ShowDefeatPopup();
        ShowInterstitial({});
        return;
    }
    const RankItem* previousRank = nullptr;
    const RankItem* newRank = nullptr;
    if (RankManager::Instance()->TryGetRankProgress(level, previousRank, newRank)) {
        Ui().ShowRankUpPopup([this, coins] {
            ShowVictory(coins, true);
            ShowInterstitial({});
        });
    } else {
        ShowVictory(coins, false);
        ShowInterstitial({});
    }
}

PopupType GameManager::VictoryPopupType() const {
    const bool crossPromo = AppSettings::CrossPromoEnabled && PlayerData::LastPlayedLevel() % 10 == 0;
    return crossPromo ? PopupType::VictoryWithHalfCP : PopupType::Victory;
}

void GameManager::ShowVictory(int coins, bool immediate) {
    if (VictoryPopupType() == PopupType::VictoryWithHalfCP)
        Ui().ShowVictoryPopupWithHalfCP(
            coins, [this] { OnVictoryClosed(); }, immediate);
    else
        Ui().ShowVictoryPopup(
            coins, [this] { OnVictoryClosed(); }, immediate);
}

void GameManager::OnVictoryClosed() {
    if (PlayerData::LastPlayedLevel() < RateUsLevelThreshold || PlayerData::RatedUs()) {
        CheckAndShowLootBoxPopup(VictoryPopupType());
        return;
    }
    Ui().ShowRateUsPopup([this] { CheckAndShowLootBoxPopup(PopupType::RateUs); });
}

void GameManager::CheckAndShowLootBoxPopup(PopupType openPopup) {
    auto& screens = Ui().Screens();
    if (_progress.box) {
        const LootBoxProgress progress = _progress;
        screens.Close(openPopup, true, [progress] {
            auto& ui = *GameUIManager::Instance();
            ui.Screens().ShowMoney(true);
            ui.ShowLootBoxPopup(progress);
        });
        screens.ShowMoney(true);
        return;
    }
    Ui().FadeIn(
        {},
        [this, openPopup] {
            Ui().Screens().Close(openPopup, false);
            ToNextLevel();
        },
        LEAVE_FADE, 0);
}

void GameManager::ShowRewardedVideo(Action onSuccess, Action onFailure) {
    auto& services = Services();
    if (!services.IsRewardedVideoReady() || _requestedRewardedVideo || !services.ShowRewardedVideo) {
        if (onFailure) onFailure();
        return;
    }
    _requestedRewardedVideo = true;
    auto finished = [this](const Action& then) {
        _requestedRewardedVideo = false;
        if (then) then();
        _lastRewardedWatchedDate = engine::Engine::Current().DeviceClock().LocalNow();
    };
    services.ShowRewardedVideo([finished, onSuccess] { finished(onSuccess); },
                               [finished, onFailure] { finished(onFailure); });
}

void GameManager::ShowInterstitial(Action callback) {
    auto& services = Services();
    if (!services.IsInterstitialReady()) return;
    if (_lastRewardedWatchedDate) {
        const auto now = engine::Engine::Current().DeviceClock().LocalNow();
        const double seconds = std::chrono::duration<double>(now - *_lastRewardedWatchedDate).count();
        if (seconds <= services.GetInterstitialAfterRewardedDelay()) return;
    }
    services.RequestInterstitial(std::move(callback));
}

void GameManager::RetryLevel() {
    Ui().FadeIn(
        {},
        [this] {
            LevelManager::Instance()->DisposeLevel();
            Ui().Screens().Close(PopupType::Defeat, false);
            SessionManager::Instance()->InitializeSession();
            Services().LevelState("Restart", PlayerData::LastPlayedLevel());
            _restart = true;
            const float twoSteps = 2 * static_cast<float>(engine::Engine::Current().GetTime().DeltaTime());
            Ui().FadeOut([] { LevelManager::Instance()->LoadLevel(); }, {}, twoSteps, 0);
        },
        LEAVE_FADE, 0);
}

void GameManager::ToNextLevel() {
    const float twoSteps = 2 * static_cast<float>(engine::Engine::Current().GetTime().DeltaTime());
    Ui().FadeOut(
        [this] {
            Ui().ShowMap([this] {
                Ui().FadeIn(
                    {},
                    [this] {
                        const float steps =
                            2 * static_cast<float>(engine::Engine::Current().GetTime().DeltaTime());
                        Ui().FadeOut(
                            [this] {
                                Ui().HideMap();
                                SessionManager::Instance()->InitializeSession();
                                LevelManager::Instance()->LoadLevel();
                                Paused.SetValue(false);
                            },
                            [this] { RecoverFromFalsePauseAtLevelStart(); }, steps, 0);
                    },
                    MAP_CONTINUE_FADE, 0);
            });
        },
        [] { LevelManager::Instance()->DisposeLevel(); }, twoSteps, 0);
}

void GameManager::DisposeGame() {
    if (_disposed) return;
    _disposed = true;
    CombatFlow::Set(nullptr);
    Paused.Unsubscribe(_pausedSubscription);
    LevelManager::LevelCompleted().Unsubscribe(_levelCompleted);
    LevelManager::LevelLoaded().Unsubscribe(_levelLoaded);
    if (_stateChanged)
        if (auto* app = AppManager::Instance()) app->StateChanged().Unsubscribe(_stateChanged);
}

void GameManager::OnTeardown() {
    DisposeGame();
    SingletonBehaviour::OnTeardown();
}

}  // namespace game
