#pragma once

#include <functional>

#include "engine/animation/SplineFollower.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace game {

// Changes a path follower's speed evenly to `to` over `duration` seconds of scaled game time,
// one step a frame, then calls `onDone`. Ends quietly when the follower goes away.
engine::Routine RampSpeed(engine::Ref<engine::SplineFollower> follower, float to, float duration,
                          std::function<void()> onDone = {});

}  // namespace game
