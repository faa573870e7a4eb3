#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/flow/ILevelHandler.h"
#include "game/flow/LevelBehaviourBase.h"
#include "game/flow/LevelFinishedArgs.h"
#include "kernel/toolkit/GameEvent.h"
#include "kernel/toolkit/SingletonBehaviour.h"

namespace game {

// Decides which level comes next and brings it into the game scene. The order is a main list
// played once and a looped list played over and over after it; the position is the number of
// levels won (PlayerData::LastPlayedLevel). Level numbers of 0 or more are standard levels,
// -1 the helicopter chase and -2 the road fight. Main thread.
class LevelManager : public kernel::SingletonBehaviour<LevelManager> {
public:
    static constexpr int AIR_CHASE_LEVEL = -1;
    static constexpr int FURY_ROAD_LEVEL = -2;

    static kernel::GameEvent<>& LevelLoaded();
    static kernel::GameEvent<LevelFinishedArgs>& LevelCompleted();

    void Serialize(engine::Fields& fields) override;

    // Builds both orders (an authored one wins over the configured text) and the handlers.
    void Initialize();
    // Disposes the previous level and loads the one at the player's position; when its content
    // is missing, the next position that has a level instead.
    void LoadLevel();
    void DisposeLevel();
    void ResumeLevel();
    void RaiseLevelCompleted(LevelFinishedArgs args);

    LevelBehaviourBase* CurrentLevel() const { return _currentLevel.Get(); }
    const std::vector<int>& LevelsIndexList() const { return _levelsIndexList; }
    const std::vector<int>& LoopedLevelsIndexList() const { return _loopedLevelsIndexList; }
    void SetLevelsIndexList(std::vector<int> list) { _levelsIndexList = std::move(list); }

    // The pieces of a level-order text that are 32-bit decimal integers, in order.
    static std::vector<int> ParseLevelList(const std::string& text);
    // The resource path of a level number's template; none for other negatives.
    static std::optional<std::string> TemplatePath(int level);

private:
    // Drops, with a warning, numbers that no packaged level stands behind.
    // The levels of the list this build has; `known` remembers each level's answer.
    std::vector<int> Validated(std::vector<int> list, const char* name, std::map<int, bool>& known) const;
    // The level order of the configured text, or of the packaged asset when none is configured
    // or the configured one is of the wrong shape (a JSON value, or no level of this build).
    std::vector<int> LevelOrder(const std::string& configured, const char* asset, const char* name,
                                std::vector<std::string>& pieces, std::map<int, bool>& known) const;
    template <typename THandler>
    void Register();

    engine::Ref<engine::Transform> _terrainContainer;
    engine::Ref<LevelBehaviourBase> _currentLevel;
    std::vector<std::string> _levelsList;
    std::vector<std::string> _loopedLevelsList;
    std::vector<int> _levelsIndexList;
    std::vector<int> _loopedLevelsIndexList;
    std::map<std::type_index, std::unique_ptr<ILevelHandler>> _handlers;
    ILevelHandler* _currentLevelHandler = nullptr;
};

}  // namespace game
