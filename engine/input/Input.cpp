#include "engine/input/Input.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

Input* current = nullptr;

}  // namespace

Input::~Input() {
    if (current == this) current = nullptr;
}

Input& Input::Current() {
    if (!current) {
        // Reading input before the engine exists is a programming error, not an idle pointer.
        std::fputs("engine::Input::Current(): no Input has been set\n", stderr);
        std::abort();
    }
    return *current;
}

void Input::SetCurrent(Input* input) {
    current = input;
}

void Input::Feed(const InputEvent& event) {
    _queue.push_back(event);
}

void Input::Poll(double realTimeNow) {
    _pointerDown = false;
    _pointerUp = false;
    _backKeyDown = false;
    _pointerEvents.clear();
    ++_pollCount;

    if (_script) _script->FeedDue(realTimeNow, *this);

    // Taken out first: a command handler may feed more, and that belongs to the next poll.
    std::vector<InputEvent> events;
    events.swap(_queue);
    for (const InputEvent& event : events) Apply(event);
}

void Input::Apply(const InputEvent& event) {
    switch (event.Type) {
        case InputEventType::PointerDown:
            if (event.Position) _pointerPosition = *event.Position;
            // A second down while held is not a new press.
            if (!_pointerHeld) {
                _pointerDown = true;
                _pointerHeld = true;
                _pointerEvents.push_back({PointerEvent::Kind::Down, _pointerPosition});
            } else if (event.Position) {
                _pointerEvents.push_back({PointerEvent::Kind::Move, _pointerPosition});
            }
            break;
        case InputEventType::PointerMove:
            if (event.Position) _pointerPosition = *event.Position;
            _pointerEvents.push_back({PointerEvent::Kind::Move, _pointerPosition});
            break;
        case InputEventType::PointerUp:
            if (event.Position) _pointerPosition = *event.Position;
            if (_pointerHeld) {
                _pointerUp = true;
                _pointerHeld = false;
                _pointerEvents.push_back({PointerEvent::Kind::Up, _pointerPosition});
            }
            break;
        case InputEventType::Back:
            _backKeyDown = true;
            break;
        case InputEventType::Pause:
            _applicationEvents.push_back({ApplicationEventType::Pause, event.Value});
            break;
        case InputEventType::Focus:
            _applicationEvents.push_back({ApplicationEventType::Focus, event.Value});
            break;
        case InputEventType::Quit:
            _applicationEvents.push_back({ApplicationEventType::Quit, false});
            break;
        case InputEventType::Command:
            Dispatch(event);
            break;
    }
}

void Input::Dispatch(const InputEvent& event) {
    auto found = _commands.find(event.Verb);
    if (found == _commands.end()) {
        if (_warnedVerbs.insert(event.Verb).second)
            Log::Warning("Input: no handler for command '" + Printable(event.Verb) + "'; skipped");
        return;
    }
    // A copy, so a handler that registers its verb again does not destroy itself mid-call.
    CommandHandler handler = found->second;
    handler(event.Args);
}

std::vector<ApplicationEvent> Input::TakeApplicationEvents() {
    return std::exchange(_applicationEvents, {});
}

void Input::RegisterCommand(std::string verb, CommandHandler handler) {
    _commands.insert_or_assign(std::move(verb), std::move(handler));
}

void Input::SetScript(InputScript script) {
    _script = std::move(script);
}

}  // namespace engine
