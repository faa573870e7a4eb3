#pragma once

namespace game {

// The on-screen touchpad's settings. The weapons turn with the pointer itself, so the dead zone
// is read by no one but the debug page, which lets a tester set it.
class TouchPad {
public:
    TouchPad() = delete;

    static inline float DeadZone = 0.0f;
};

}  // namespace game
