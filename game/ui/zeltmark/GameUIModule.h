#pragma once

#include "game/ui/zeltmark/UIModule.h"

namespace game {

// The game scene's registry of view-models.
class GameUIModule : public UIModule<GameUIModule> {};

}  // namespace game
