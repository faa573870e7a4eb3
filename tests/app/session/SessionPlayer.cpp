#include "tests/app/session/SessionPlayer.h"

#include <set>

#include "consent/DetailedConsentView.h"
#include "engine/input/InputEvent.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/ICombatFlow.h"
#include "game/combat/ICombatLevel.h"
#include "game/flow/GameUIManager.h"
#include "game/flow/PlayerData.h"
#include "game/ui/screens/DefeatView.h"
#include "game/ui/screens/ForceOfferUpdateView.h"
#include "game/ui/screens/LootBoxView.h"
#include "game/ui/screens/MapView.h"
#include "game/ui/screens/ModernToggleElement.h"
#include "game/ui/screens/NoInternetConnectionView.h"
#include "game/ui/screens/RankUpView.h"
#include "game/ui/screens/RateUsView.h"
#include "game/ui/screens/SettingsView.h"
#include "game/ui/screens/ShopView.h"
#include "game/ui/screens/ShopViewModel.h"
#include "game/ui/screens/TopBarView.h"
#include "game/ui/screens/VictoryView.h"

namespace game::test {
namespace {

// Frames between one tap and the next look at the screen: the popups' opening and closing
// animations and the delays of their buttons run meanwhile.
constexpr int FRAMES_AFTER_TAP = 30;
// A button is pressed once it has been on offer this long: not while it pops in or its popup
// slides in, as a player's reaction takes a moment too.
constexpr int FRAMES_TO_REACT = 20;
// After a press that shows an ad, the ad plays this long before the screen is looked at again.
constexpr int FRAMES_AFTER_AD = 300;
// A button pressed is not pressed again this soon: an ad it started is still showing, or its
// popup is closing.
constexpr int FRAMES_BEFORE_SAME_TAP = 300;

template <typename TView>
TView* OpenView(engine::Engine& engine) {
    for (TView* view : engine.Scenes().FindObjectsByType<TView>())
        if (view->IsOpened() && view->GetGameObject().ActiveInHierarchy()) return view;
    return nullptr;
}

template <typename TElement>
const engine::GameObject* Usable(const engine::Ref<TElement>& element) {
    if (!element || !element->GetGameObject().ActiveInHierarchy()) return nullptr;
    if constexpr (std::is_same_v<TElement, engine::ui::Button>) {
        if (!element->IsInteractable()) return nullptr;
    } else if constexpr (requires { element->Interactable(); }) {
        if (!element->Interactable()) return nullptr;
    }
    return &element->GetGameObject();
}

int Wins() {
    return PlayerData::LastPlayedLevel();
}

}  // namespace

SessionPlayer::SessionPlayer(engine::Engine& engine, Plan plan)
    : _engine(engine), _input(engine.GetInput()), _plan(plan), _autoPlayer(engine) {}

bool SessionPlayer::Tap(const engine::GameObject* element, const std::string& what) {
    _pressed = false;
    if (!element) return false;
    if (element == _lastTapped.Get() && _frame - _lastTapFrame < FRAMES_BEFORE_SAME_TAP) return false;
    auto* rect = element->GetComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    if (element != _aimedAt.Get()) {
        _aimedAt.Reset(element);
        _aimedFrames = 0;
        return true;
    }
    if (++_aimedFrames < FRAMES_TO_REACT) return true;
    _pressed = true;
    const engine::Vector2 at = rect->ScreenRect().Center();
    _input.Feed(engine::InputEvent::PointerDown(at));
    _release = at;
    _afterRelease = what.ends_with("with an ad") ? FRAMES_AFTER_AD : FRAMES_AFTER_TAP;
    _lastTapped.Reset(element);
    _lastTapFrame = _frame;
    _steps.push_back("wins " + std::to_string(Wins()) + ": " + what + " at " +
                     std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)));
    engine::Log::Info("Session player: " + _steps.back());
    return true;
}

void SessionPlayer::NoteScreens() {
    std::set<const void*> open;
    for (View* view : _engine.Scenes().FindObjectsByType<View>()) {
        if (!view->IsOpened()) continue;
        open.insert(view);
        if (_openScreens.contains(view)) continue;
        const engine::Transform* parent = view->GetTransform().Parent();
        _steps.push_back("wins " + std::to_string(Wins()) + ": screen open: " +
                         (parent ? parent->GetGameObject().Name() : view->GetGameObject().Name()));
    }
    _openScreens = std::move(open);
}

void SessionPlayer::Step() {
    ++_frame;
    NoteScreens();
    if (_plan.Seconds > 0 && _engine.GetTime().RealtimeSinceStartup() >= _plan.Seconds) {
        _done = true;
        return;
    }
    auto* level = dynamic_cast<engine::Object*>(CombatFlow::Current().CurrentLevel());
    if (level != _level.Get()) {
        _level.Reset(level);
        _winsAtLevelStart = Wins();
    }
    if (_release) {
        _input.Feed(engine::InputEvent::PointerUp(*_release));
        _release.reset();
        _wait = _afterRelease;
        return;
    }
    if (_wait > 0) {
        --_wait;
        return;
    }
    // The autoplayer lifts its finger as soon as a popup pauses the game.
    if (!_autoPlayer.FingerDown() &&
        (AnswerConsent() || AnswerPopups() || Shop() || Settings() || AnswerMap()))
        return;
    Play();
}

bool SessionPlayer::AnswerConsent() {
    auto* prompt = _engine.Scenes().FindFirstObjectByType<consent::DetailedConsentView>();
    if (!prompt || !prompt->GetGameObject().ActiveInHierarchy()) return false;
    // Its one button: the answer.
    auto* button = prompt->GetGameObject().GetComponentInChildren<engine::ui::Button>();
    return button && button->IsInteractable() && Tap(&button->GetGameObject(), "consent");
}

bool SessionPlayer::AnswerPopups() {
    if (auto* rateUs = OpenView<RateUsView>(_engine); rateUs && !_rated && rateUs->_stars.size() > 3) {
        const bool handled = Tap(Usable(rateUs->_stars[3]), "rate-us: four stars");
        _rated = handled && _pressed;
        return handled;
    }
    // An open popup holds the player's attention, even while none of its buttons is ready.
    if (auto* offline = OpenView<NoInternetConnectionView>(_engine)) {
        Tap(Usable(offline->_closebutton), "no internet: close");
        return true;
    }
    if (auto* update = OpenView<ForceOfferUpdateView>(_engine)) {
        Tap(Usable(update->closeButton), "update offer: close");
        return true;
    }
    if (auto* rankUp = OpenView<RankUpView>(_engine)) {
        Tap(Usable(rankUp->_closeButton), "rank-up: close");
        return true;
    }
    if (auto* victory = OpenView<VictoryViewBase>(_engine)) {
        Tap(Usable(victory->multiplyRewardAdButton), "victory: double the reward with an ad") ||
            Tap(Usable(victory->continueButton), "victory: continue");
        return true;
    }
    if (auto* box = OpenView<LootBoxView>(_engine)) {
        Tap(Usable(box->claimWithAdButton), "loot box: claim with an ad") ||
            Tap(Usable(box->simpleClaimButton), "loot box: claim") ||
            Tap(Usable(box->continueButton), "loot box: continue");
        return true;
    }
    if (auto* defeat = OpenView<DefeatView>(_engine)) {
        // A level is continued once; lost again, it is retried.
        if (!_continued) {
            _continued = Tap(Usable(defeat->continueAdButton), "defeat: continue with an ad") && _pressed;
        } else if (Tap(Usable(defeat->retryButton), "defeat: retry") && _pressed) {
            _continued = false;
            if (Wins() == _plan.LoseAndContinueAt) _retried = true;
        }
        return true;
    }
    return false;
}

bool SessionPlayer::Shop() {
    auto* shop = OpenView<ShopView>(_engine);
    if (!shop) return false;
    auto* viewModel = _engine.Scenes().FindFirstObjectByType<ShopViewModel>();
    ShopModel* model = viewModel ? viewModel->Model() : nullptr;
    if (_bought || !model) {
        Tap(Usable(shop->topCloseButton), "shop: close");
    } else if (model->IsUnlocked()) {
        // The weapons in the tab are owned up to here: on to the next.
        if (shop->scrollSnap) Tap(Usable(shop->scrollSnap->NextButton), "shop: next weapon");
    } else {
        const std::string id = model->CurrentState.Value().selectedItemId;
        // Bought with the coins when they cover the price, else unlocked by watching an ad.
        if (model->CanUnlock())
            Tap(Usable(shop->buyButton), "shop: buy " + id);
        else
            Tap(Usable(shop->freeButton), "shop: unlock " + id + " with an ad");
        _bought = _pressed;
    }
    return true;
}

bool SessionPlayer::Settings() {
    if (auto* settings = OpenView<SettingsView>(_engine)) {
        if (!_plan.ChangeSettings && _settingsTaps == 0) {
            // What the toggles show, as stored by an earlier session.
            auto shown = [](const engine::Ref<ModernToggleElement>& toggle) {
                return toggle ? (toggle->State() ? "on" : "off") : "missing";
            };
            _steps.push_back("settings show sound " + std::string(shown(settings->audioToggle)) +
                             ", vibration " + shown(settings->vibrationToggle));
            _settingsTaps = 2;
        }
        switch (_settingsTaps) {
            case 0:
                if (Tap(Usable(settings->audioToggle), "settings: sound") && _pressed) ++_settingsTaps;
                return true;
            case 1:
                if (Tap(Usable(settings->vibrationToggle), "settings: vibration") && _pressed)
                    ++_settingsTaps;
                return true;
            default:
                _settingsChanged = Tap(Usable(settings->topCloseButton), "settings: close") && _pressed;
                return true;
        }
    }
    if (_settingsChanged || Wins() != _plan.SettingsAt) return false;
    // While the level is still being fought, not in the moment between its win and its popup.
    ICombatFlow& flow = CombatFlow::Current();
    if (!flow.CurrentLevel() || flow.Paused() || _winsAtLevelStart != Wins()) return false;
    auto* topBar = OpenView<TopBarView>(_engine);
    return topBar && Tap(Usable(topBar->settingsButton), "top bar: settings");
}

bool SessionPlayer::AnswerMap() {
    auto* ui = _engine.Scenes().FindFirstObjectByType<GameUIManager>();
    if (!ui || !ui->IsMapOpen()) return false;
    auto* map = _engine.Scenes().FindFirstObjectByType<MapView>();
    if (!map) return false;
    if (_plan.ShopAfter >= 0 && Wins() >= _plan.ShopAfter && !_bought)
        return Tap(Usable(map->shopButton), "map: shop");
    return Tap(Usable(map->continueButton), "map: continue");
}

void SessionPlayer::Play() {
    ICombatFlow& flow = CombatFlow::Current();
    const bool running = flow.CurrentLevel() && !flow.Paused();
    auto* ui = _engine.Scenes().FindFirstObjectByType<GameUIManager>();
    const bool shopped = _bought || _plan.ShopAfter < 0;
    const bool set = _settingsChanged || _plan.SettingsAt < 0;
    if (_plan.Seconds <= 0 && running && ui && !ui->IsMapOpen() && Wins() >= _plan.Wins && shopped && set) {
        _done = true;
        return;
    }
    // The planned defeats: no shot until the level is lost, continued, lost again and retried.
    if (Wins() == _plan.LoseAndContinueAt && !_retried) {
        _autoPlayer.Lift();
        return;
    }
    _autoPlayer.Step();
}

}  // namespace game::test
