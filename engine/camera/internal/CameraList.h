#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Engine;

namespace internal {

// The enabled cameras in the order they were enabled, and the main camera set by hand.
class CameraList final : public EngineSystem {
public:
    explicit CameraList(Engine& /*engine*/) {}

    void Add(Camera& camera);
    void Remove(Camera& camera);
    const std::vector<Ref<Camera>>& Enabled() const { return _enabled; }

    Ref<Camera> ChosenMain;

private:
    std::vector<Ref<Camera>> _enabled;
};

}  // namespace internal
}  // namespace engine
