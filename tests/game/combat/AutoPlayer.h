#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/combat/EnemyBehaviourBase.h"
#include "game/combat/PlayerBehaviourBase.h"

namespace game::test {

// Plays the level being played as a player would, moving a finger through the input layer by
// whole pixels to aim and fire. It knows the weapon only through what the screen shows (the
// enemies and the gun's sight through the camera, the mortar's ground marker) and the turn a
// pixel of drag gives, never through the weapon's own rotation. It finds the level through
// combat's view of the flow, so it follows the game from one level to the next; in a bonus
// level its targets are the enemy cars.
class AutoPlayer {
public:
    explicit AutoPlayer(engine::Engine& engine) : _engine(engine), _input(engine.GetInput()) {}

    // Feeds this frame's pointer events; call before each frame.
    void Step();
    bool FingerDown() const { return _down; }
    // Lifts the finger, if it is down.
    void Lift() {
        if (_down) Release();
    }

    // Where each shell of the mortar went off, and the ground point it was aimed at.
    struct Landing {
        engine::Vector3 Aimed;
        engine::Vector3 Landed;
    };
    std::vector<Landing> Landings;

    // The player's shells and bullets that have left the weapon so far.
    int ShotsFired = 0;
    // The finger's moves while down, in whole pixels across and up.
    long PixelsDragged = 0;

private:
    void CountShots();
    PlayerBehaviourBase* Player() const;
    ObjectBehaviourBase* PickTarget() const;
    void StepGun(ObjectBehaviourBase& target);
    void StepMortar(ObjectBehaviourBase& target);
    // The weapon's turn for one pixel of drag.
    float DegreesPerPixel() const;
    // Drags the finger by whole pixels to turn the weapon by (pitch, yaw) degrees; true when
    // already aimed.
    bool TurnBy(engine::Vector2 error, float tolerance);
    void Press(engine::Vector2 at);
    void Release();
    engine::Vector2 Centre() const;

    engine::Engine& _engine;
    engine::Input& _input;
    engine::Ref<PlayerBehaviourBase> _player;
    bool _down = false;
    // When the last move was fed, in game time.
    double _movedAt = -1.0;
    std::int64_t _movedFrame = -10;
    engine::Vector2 _finger;
    // The mortar's state between frames.
    enum class MortarStep { Aiming, Settling, Pressing, Releasing, Flying };
    MortarStep _mortarStep = MortarStep::Aiming;
    int _settleFrames = 0;
    std::optional<engine::Vector3> _aimed;
    engine::Ref<engine::GameObject> _shell;
    std::map<const void*, engine::Vector3> _lastPositions;
    // The player's projectiles in flight at the last step; a pooled one counts again each time
    // it is sent off anew.
    std::set<const void*> _inFlight;
};

}  // namespace game::test
