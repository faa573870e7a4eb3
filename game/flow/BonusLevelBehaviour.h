#pragma once

#include <functional>

#include "game/flow/LevelBehaviourBase.h"

namespace game {

class BonusModeBase;

// A bonus level (helicopter chase, road fight): started with a completion action that it
// calls with its success when it ends. The play itself is the combat mode on the same object,
// started with the anti-tank settings; the level's player is the mode's.
class BonusLevelBehaviour : public LevelBehaviourBase {
public:
    using CompletionAction = std::function<void(bool success)>;

    virtual void Initialize(CompletionAction onCompleted);
    PlayerBehaviourBase* Player() const override;
    // The level has ended.
    void Complete(bool success) {
        if (_onCompleted) _onCompleted(success);
    }

private:
    BonusModeBase* Mode() const;

    CompletionAction _onCompleted;
};

// The helicopter-chase level, "AirchaseLevels/AirChase-Level".
class AirChaseLevelBehaviour : public BonusLevelBehaviour {
public:
    std::type_index HandlerType() const override;
};

// The road-fight level, "FuryRoad/FuryRoad".
class FuryRoadLevelBehaviour : public BonusLevelBehaviour {
public:
    std::type_index HandlerType() const override;
};

}  // namespace game
