#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

// Keeps an interface element over a point of the world: the bonus enemies' health bars sit on
// one, so it lives with the combat code that anchors them. When the target is gone the element
// stays where it is; while the point is behind the camera the element's group, if it has one,
// hides it. The camera is the main one of the frame: a pooled bar outlives the level
// (and the camera) it was first shown in.
class WorldSpaceAnchorElement : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 offset;

    // Follows `newTarget` plus `newOffset` from now on, placed at once so that a bar shown this
    // frame does not flash where its last owner left it.
    void Anchor(engine::Transform* newTarget, engine::Vector3 newOffset);

    void Serialize(engine::Fields& fields) override;

protected:
    // After the frame's moves, so the element sits where its target and the camera ended up.
    void OnLateFrame() override;
};

}  // namespace game
