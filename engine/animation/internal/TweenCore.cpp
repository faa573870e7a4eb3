#include "engine/animation/internal/TweenCore.h"

#include <cmath>

namespace engine::internal {

void TweenCore::EnsureStarted() {
    if (Started) return;
    Started = true;
    Begin();
    if (OnStart) OnStart();
}

void TweenCore::GotoElapsed(double time) {
    EnsureStarted();
    if (Killed) return;
    const int lastPass = Loops < 1 ? 0 : Loops - 1;
    const double full = FullDuration();
    bool atEnd = false;
    int pass = 0;
    double fraction = 1.0;
    if (Duration <= 0.0f) {
        // Zero length: the end state at once, whatever the loops say.
        pass = Loops < 0 ? 0 : lastPass;
        atEnd = true;
        Elapsed = 0.0;
    } else {
        if (time >= full) {
            time = full;
            atEnd = true;
            pass = lastPass;
        } else {
            pass = static_cast<int>(std::floor(time / Duration));
            fraction = (time - static_cast<double>(pass) * Duration) / Duration;
        }
        Elapsed = time;
    }
    if (pass != LoopIndex) {
        if (LoopIndex >= 0) OnPassChanged(LoopIndex, pass);
        LoopIndex = pass;
    }
    const bool backwards = Loop == LoopType::Yoyo && pass % 2 == 1;
    const float progress = static_cast<float>(backwards ? 1.0 - fraction : fraction);
    Apply(Evaluate(EaseType, progress, Overshoot), Loop == LoopType::Incremental ? pass : 0);
    if (Killed) return;
    if (OnUpdate) OnUpdate();
    if (atEnd && !Completed && !Killed) {
        Completed = true;
        if (OnComplete) OnComplete();
    }
}

void TweenCore::CompleteNow() {
    if (!Active()) return;
    // An endless loop ends with the pass it is in.
    if (Loops < 0) Loops = (LoopIndex < 0 ? 0 : LoopIndex) + 1;
    GotoElapsed(FullDuration());
}

}  // namespace engine::internal
