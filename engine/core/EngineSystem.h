#pragma once

namespace engine {

class Engine;

// A world-wide service that the engine steps with its frames: physics, tweens and the like.
// Created on first use through Engine::System<T>() and owned by the engine until shutdown,
// after every object is gone.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After the components' fixed steps, before routines waiting for a fixed step.
    virtual void OnFixedStep() {}
    // After the components' frames, before routines waiting for the next frame.
    virtual void OnFrame() {}
    // After the components' late frames, before drawing.
    virtual void OnLateFrame() {}
};

}  // namespace engine
