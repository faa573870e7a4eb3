#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "engine/animation/Ease.h"
#include "engine/animation/LoopType.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine::internal {

// The state of one tween or sequence. The public Tween handle shares it with the runner (or
// with the sequence that holds it); values are set through the concrete kinds' Apply.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    float Duration = 0.0f;  // one pass, seconds
    float Delay = 0.0f;
    int Loops = 1;  // -1: without end
    LoopType Loop = LoopType::Restart;
    Ease EaseType = DEFAULT_EASE;
    float Overshoot = DEFAULT_OVERSHOOT;
    bool Unscaled = false;
    bool Relative = false;
    const void* Target = nullptr;
    Ref<Object> Link;
    bool Linked = false;
    // Set when the target is an engine object: it must outlive the tween too.
    Ref<Object> TargetObject;
    bool TargetIsObject = false;
    std::function<void()> OnStart;
    std::function<void()> OnUpdate;
    std::function<void()> OnComplete;

    bool Started = false;
    bool Completed = false;
    bool Killed = false;
    bool Paused = false;
    bool InSequence = false;
    std::int64_t CreatedFrame = -1;
    double DelayElapsed = 0.0;
    double Elapsed = 0.0;  // after the delay, over all passes
    int LoopIndex = -1;

    bool Active() const { return !Killed && !Completed; }
    double FullDuration() const {
        if (Loops < 0) return Duration > 0.0f ? std::numeric_limits<double>::infinity() : 0.0;
        return static_cast<double>(Duration) * (Loops < 1 ? 1 : Loops);
    }

    // Captures the start values and runs OnStart, once.
    void EnsureStarted();
    // Moves to `time` after the delay: applies the values, runs OnUpdate, and OnComplete when
    // the end is reached for the first time.
    void GotoElapsed(double time);
    // Jumps to the end (the end of the current pass for endless loops) and completes.
    void CompleteNow();

    virtual bool MatchesTarget(const void* target) const { return Target == target; }
    // The object this tween writes to is gone: it must not run again.
    virtual bool LinkDead() const { return (Linked && !Link) || (TargetIsObject && !TargetObject); }

protected:
    virtual void Begin() {}
    // eased: the eased progress of this pass; pass: its index, for incremental loops.
    virtual void Apply(float eased, int pass) = 0;
    // A new pass began (restart and incremental loops; sequences re-arm their children).
    virtual void OnPassChanged(int /*previous*/, int /*next*/) {}
};

}  // namespace engine::internal
