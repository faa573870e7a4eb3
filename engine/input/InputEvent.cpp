#include "engine/input/InputEvent.h"

#include <utility>

namespace engine {

InputEvent InputEvent::PointerDown(Vector2 position) {
    InputEvent event;
    event.Type = InputEventType::PointerDown;
    event.Position = position;
    return event;
}

InputEvent InputEvent::PointerMove(Vector2 position) {
    InputEvent event;
    event.Type = InputEventType::PointerMove;
    event.Position = position;
    return event;
}

InputEvent InputEvent::PointerUp(std::optional<Vector2> position) {
    InputEvent event;
    event.Type = InputEventType::PointerUp;
    event.Position = position;
    return event;
}

InputEvent InputEvent::Back() {
    InputEvent event;
    event.Type = InputEventType::Back;
    return event;
}

InputEvent InputEvent::Pause(bool paused) {
    InputEvent event;
    event.Type = InputEventType::Pause;
    event.Value = paused;
    return event;
}

InputEvent InputEvent::Focus(bool focused) {
    InputEvent event;
    event.Type = InputEventType::Focus;
    event.Value = focused;
    return event;
}

InputEvent InputEvent::Quit() {
    InputEvent event;
    event.Type = InputEventType::Quit;
    return event;
}

InputEvent InputEvent::Command(std::string verb, std::vector<std::string> args) {
    InputEvent event;
    event.Type = InputEventType::Command;
    event.Verb = std::move(verb);
    event.Args = std::move(args);
    return event;
}

}  // namespace engine
