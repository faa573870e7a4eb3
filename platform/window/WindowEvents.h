#pragma once

#include <optional>
#include <vector>

#include "engine/input/InputEvent.h"

union SDL_Event;

namespace platform::window {

// What one SDL event means to the game, with the window's height to turn SDL's top-left
// pointer origin into the engine's bottom-left one. The left mouse button is the primary
// pointer (a move counts only while it is held, as a finger's would); Escape, Backspace and
// the Android back key are the back key; focus and minimise become focus and pause
// notifications; closing the window is a quit.
std::vector<engine::InputEvent> TranslateEvent(const SDL_Event& event, int windowHeight);

}  // namespace platform::window
