#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/combat/EnemyBehaviourBase.h"
#include "game/combat/ICombatLevel.h"
#include "tests/game/combat/TestLevel.h"

namespace game::test {

// Plays a level as a player would: it reads where the weapon points and where the enemies
// are, and moves a finger through the input layer to aim and fire. It knows the weapon only
// through what the screen would show (its turn) and the drag it needs for a turn.
class AutoPlayer {
public:
    // What there is to shoot at, asked every frame.
    using Targets = std::function<std::vector<ObjectBehaviourBase*>()>;

    AutoPlayer(engine::Input& input, TestLevel& level);
    // Any level: its player weapon, its targets and the weapon's turning speed.
    AutoPlayer(engine::Input& input, ICombatLevel& level, Targets targets, float rotationSpeed)
        : _input(input), _level(level), _targets(std::move(targets)), _rotationSpeed(rotationSpeed) {}

    // Feeds this frame's pointer events; call before each frame.
    void Step();

    // Where each shell of the mortar went off, and the ground point it was aimed at.
    struct Landing {
        engine::Vector3 Aimed;
        engine::Vector3 Landed;
    };
    std::vector<Landing> Landings;

private:
    ObjectBehaviourBase* PickTarget() const;
    void StepGun(ObjectBehaviourBase& target);
    void StepMortar(ObjectBehaviourBase& target);
    // Drags the finger to turn the weapon by (pitch, yaw) degrees; true when already aimed.
    bool TurnBy(engine::Vector2 error, float tolerance);
    void Press(engine::Vector2 at);
    void Release();
    engine::Vector2 Centre() const;

    engine::Input& _input;
    ICombatLevel& _level;
    Targets _targets;
    float _rotationSpeed;
    bool _down = false;
    engine::Vector2 _finger;
    // The mortar's state between frames.
    enum class MortarStep { Aiming, Settling, Pressing, Releasing, Flying };
    MortarStep _mortarStep = MortarStep::Aiming;
    int _settleFrames = 0;
    std::optional<engine::Vector3> _aimed;
    engine::Ref<engine::GameObject> _shell;
    std::map<const void*, engine::Vector3> _lastPositions;
};

}  // namespace game::test
