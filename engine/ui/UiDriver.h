#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

// Drives the interface the way a finger would, for tests and the headless mode: pointer events
// go into the engine's input and frames run, so they take the same routing as real touches.
// `frame` runs one frame; by default Engine::Current().RunFrame().
using FrameRunner = std::function<void()>;

// Presses and releases at the point, one frame each.
void PressAt(Vector2 screenPoint, const FrameRunner& frame = {});
// Presses the centre of the element's rectangle. False (and nothing pressed) when the element
// has no rectangle; true otherwise, even when something else lies on top and takes the press.
bool Press(const engine::GameObject& element, const FrameRunner& frame = {});
// Down at the start, `steps` moves to the end, up there: one frame each.
void Swipe(Vector2 from, Vector2 to, int steps = 5, const FrameRunner& frame = {});

}  // namespace engine::ui
