#pragma once

namespace engine {

// What a window does for the engine's frames: it hands over its events before the input poll
// and draws after the late frame hooks. Headless runs have none, and their frames are the same
// with or without this interface existing.
class IDisplay {
public:
    virtual ~IDisplay() = default;
    // Before the input poll: feed the input, follow resizes.
    virtual void PollEvents() = 0;
    // The frame's drawing step, after the late frame hooks.
    virtual void Draw() = 0;
};

}  // namespace engine
