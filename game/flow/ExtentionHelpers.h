#pragma once

#include <string>

#include "game/flow/SceneNames.h"

namespace game {

// Scene helpers of the studio's kit.
class ExtentionHelpers {
public:
    ExtentionHelpers() = delete;

    // The scene's name as the scene switches know it.
    static std::string GetName(Scenes scene) { return SceneNames::GetSceneName(scene); }
};

}  // namespace game
