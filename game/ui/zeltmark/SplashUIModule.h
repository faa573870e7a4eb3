#pragma once

#include "game/ui/zeltmark/UIModule.h"

namespace game {

// The start-up scene's registry of view-models.
class SplashUIModule : public UIModule<SplashUIModule> {};

}  // namespace game
