#pragma once

#include <functional>
#include <memory>

#include "engine/animation/Ease.h"
#include "engine/animation/LoopType.h"

namespace engine {

class Object;

namespace internal {
class TweenCore;
}

// A handle to a running tween (or sequence), made by the functions of Tweens. Configure it in
// the call that made it: start values are taken when it starts, at the tween runner's next
// pass. Copies share the tween; an empty handle answers false and ignores every call.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<internal::TweenCore> core) : _core(std::move(core)) {}

    Tween& SetEase(Ease ease, float overshoot = DEFAULT_OVERSHOOT);
    Tween& SetDelay(float seconds);
    // loops: passes in all; -1 plays without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the start value.
    Tween& SetRelative(bool relative = true);
    // Runs on real time, independent of the time scale.
    Tween& SetUnscaled(bool unscaled = true);
    // The id that Tweens::Kill matches.
    Tween& SetTarget(const void* target);
    // An engine object as the id: the tween also ends, without completing, once that object
    // is destroyed, as for its link (its callbacks and setters may write to it).
    Tween& SetTarget(const Object* target);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween; with complete, it jumps to its end and runs its completion first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // Neither killed nor completed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one pass, or of all passes (infinite for endless loops).
    float Duration(bool includeLoops = false) const;
    // Seconds played after the delay.
    float Elapsed() const;

    explicit operator bool() const { return _core != nullptr; }
    const std::shared_ptr<internal::TweenCore>& Core() const { return _core; }

protected:
    std::shared_ptr<internal::TweenCore> _core;
};

}  // namespace engine
