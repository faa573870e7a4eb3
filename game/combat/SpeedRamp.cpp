#include "game/combat/SpeedRamp.h"

#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

namespace game {

engine::Routine RampSpeed(engine::Ref<engine::SplineFollower> follower, float to, float duration,
                          std::function<void()> onDone) {
    if (!follower) {
        // Nothing to slow: the wait is over at once.
        if (onDone) onDone();
        co_return;
    }
    const float from = follower->Speed;
    float t = 0.0f;
    while (duration > 0.0f) {
        co_await engine::NextFrame();
        if (!follower) co_return;
        t += static_cast<float>(engine::Time::Current().DeltaTime()) / duration;
        if (t >= 1.0f) break;
        follower->Speed = from + (to - from) * t;
    }
    follower->Speed = to;
    if (onDone) onDone();
}

}  // namespace game
