#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class CameraNoise;
class Transform;

// A camera placement the camera brain (CameraBrain.h) can hand to the main camera. Among the
// active ones the highest Priority is live; of equal priorities, the one enabled last.
//
// Each late frame the brain moves every active virtual camera's own transform: to Follow's
// position plus FollowOffset (world axes) when Follow is set, then turned to face LookAt
// when that is set. Clearing Follow leaves the camera where it last was.
class VirtualCamera : public Component {
public:
    static constexpr int DEFAULT_PRIORITY = 10;

    int Priority = DEFAULT_PRIORITY;
    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    Vector3 FollowOffset;

    // The noise component on this camera's object, or none.
    CameraNoise* Noise() const;
    // Whether the brain would pick this camera now.
    bool IsLive() const;

    void Serialize(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrain;
    // Moves this camera's transform after its targets.
    void Track();

    std::uint64_t _enabledOrder = 0;
};

}  // namespace engine
