#include "engine/input/InputEvent.h"

#include <utility>

namespace engine {

InputEvent InputEvent::PointerDown(Vector2 position) {
    return {.Type = InputEventType::PointerDown, .Position = position};
}

InputEvent InputEvent::PointerMove(Vector2 position) {
    return {.Type = InputEventType::PointerMove, .Position = position};
}

InputEvent InputEvent::PointerUp(std::optional<Vector2> position) {
    return {.Type = InputEventType::PointerUp, .Position = position};
}

InputEvent InputEvent::Back() {
    return {.Type = InputEventType::Back};
}

InputEvent InputEvent::Pause(bool paused) {
    return {.Type = InputEventType::Pause, .Value = paused};
}

InputEvent InputEvent::Focus(bool focused) {
    return {.Type = InputEventType::Focus, .Value = focused};
}

InputEvent InputEvent::Quit() {
    return {.Type = InputEventType::Quit};
}

InputEvent InputEvent::Command(std::string verb, std::vector<std::string> args) {
    return {.Type = InputEventType::Command, .Verb = std::move(verb), .Args = std::move(args)};
}

}  // namespace engine
