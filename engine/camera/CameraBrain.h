#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Engine;
class VirtualCamera;

// Drives the main camera from the live virtual camera. In each late step, after the
// components' own late frames, it moves every active virtual camera after its targets,
// advances the live one's noise by the scaled frame time, and gives the main camera the live
// camera's pose with the noise on top. Switches are cuts; nothing is blended. Without a
// live virtual camera or a main camera it leaves everything alone.
class CameraBrain final : public EngineSystem {
public:
    explicit CameraBrain(Engine& engine);

    // The brain of the current engine.
    static CameraBrain& Current();

    // Highest priority among the active virtual cameras, the one enabled last on a tie; none
    // when there is none. Decided at the moment of asking.
    VirtualCamera* LiveCamera() const;

    void OnLateFrame() override;

private:
    friend class VirtualCamera;
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

    Engine& _engine;
    std::vector<Ref<VirtualCamera>> _cameras;
    std::uint64_t _nextOrder = 1;
};

}  // namespace engine
