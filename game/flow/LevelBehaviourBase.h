#pragma once

#include <typeindex>

#include "engine/core/Component.h"
#include "game/combat/ICombatLevel.h"

namespace game {

class PlayerBehaviourBase;

// The root component of a level's template. Each kind of level names the handler type that
// sets it up; combat reads the level being played through ICombatLevel.
class LevelBehaviourBase : public engine::Component, public ICombatLevel {
public:
    // The player's current weapon; none before the level has made it.
    PlayerBehaviourBase* Player() const override { return nullptr; }
    // Only the standard level has stages.
    engine::Event<>* StageCleared() override { return nullptr; }
    virtual std::type_index HandlerType() const = 0;
};

}  // namespace game
