#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

enum class InputEventType { PointerDown, PointerMove, PointerUp, Back, Pause, Focus, Quit, Command };

// One raw event as a window or a script delivers it. Pointer positions are screen pixels with
// the origin at the bottom left.
struct InputEvent {
    InputEventType Type = InputEventType::PointerMove;
    // For pointer events; an event without one happens where the pointer last was.
    std::optional<Vector2> Position;
    // Paused or focused, for Pause and Focus.
    bool Value = false;
    // For Command: the verb its handler was registered under, and the words after it.
    std::string Verb;
    std::vector<std::string> Args;

    static InputEvent PointerDown(Vector2 position);
    static InputEvent PointerMove(Vector2 position);
    static InputEvent PointerUp(std::optional<Vector2> position = std::nullopt);
    static InputEvent Back();
    static InputEvent Pause(bool paused);
    static InputEvent Focus(bool focused);
    static InputEvent Quit();
    static InputEvent Command(std::string verb, std::vector<std::string> args = {});
};

}  // namespace engine
