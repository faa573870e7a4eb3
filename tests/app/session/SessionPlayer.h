#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "tests/game/combat/AutoPlayer.h"

namespace game::test {

// Plays a whole session of the running game the way a player would, with a finger only: it
// answers the consent prompt, lets the autoplayer fight the levels, takes every popup's best
// offer (the doubled reward, the loot box's ad, the continue), rates the game, changes the
// settings once, buys and selects a weapon in the shop, and is done once the planned number
// of levels is won and the next one has started.
class SessionPlayer {
public:
    struct Plan {
        // Levels to win before the quit.
        int Wins = 5;
        // The level (by wins before it) that is lost by holding fire, continued, lost again
        // and retried before it is won; -1: none.
        int LoseAndContinueAt = 2;
        // The level at whose start the settings are opened; -1: never.
        int SettingsAt = 1;
        // Whether sound and vibration are switched there, or only looked at.
        bool ChangeSettings = true;
        // The shop is visited from the map after this many wins; -1: never.
        int ShopAfter = 5;
        // When above 0: done after this many seconds, whatever else is left.
        double Seconds = 0;
    };

    SessionPlayer(engine::Engine& engine, Plan plan);

    // Feeds this frame's finger; call before each frame.
    void Step();
    // The plan is carried out and the next level runs: time to quit.
    bool Done() const { return _done; }
    // What it did, a line a step, for the report.
    const std::vector<std::string>& Steps() const { return _steps; }

private:
    // Aims at the element, then presses it: true while busy with it; `_pressed` tells whether
    // this call pressed.
    bool Tap(const engine::GameObject* element, const std::string& what);
    // Notes each screen as it opens.
    void NoteScreens();
    bool AnswerConsent();
    bool AnswerPopups();
    bool Shop();
    bool Settings();
    bool AnswerMap();
    void Play();

    engine::Engine& _engine;
    engine::Input& _input;
    Plan _plan;
    AutoPlayer _autoPlayer;
    std::optional<engine::Vector2> _release;
    int _wait = 0;
    int _afterRelease = 0;
    long _frame = 0;
    engine::Ref<const engine::GameObject> _lastTapped;
    long _lastTapFrame = 0;
    // The button about to be pressed, and for how many frames it has been on offer.
    engine::Ref<const engine::GameObject> _aimedAt;
    int _aimedFrames = 0;
    bool _pressed = false;
    // The level being played, and the wins before it.
    engine::Ref<engine::Object> _level;
    int _winsAtLevelStart = 0;
    bool _done = false;
    bool _continued = false;
    bool _retried = false;
    bool _settingsChanged = false;
    int _settingsTaps = 0;
    bool _bought = false;
    bool _rated = false;
    std::vector<std::string> _steps;
    std::set<const void*> _openScreens;
};

}  // namespace game::test
