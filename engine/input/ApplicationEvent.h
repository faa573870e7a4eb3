#pragma once

namespace engine {

enum class ApplicationEventType { Pause, Focus, Quit };

// A notification about the application itself, handed to the engine in the order it arrived so
// that the components' pause, focus and quit hooks see the same sequence the device sent.
struct ApplicationEvent {
    ApplicationEventType Type = ApplicationEventType::Quit;
    // Paused or focused; unused for Quit.
    bool Value = false;

    bool operator==(const ApplicationEvent&) const = default;
};

}  // namespace engine
