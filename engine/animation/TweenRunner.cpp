#include "engine/animation/TweenRunner.h"

#include <exception>

#include "engine/animation/internal/TweenCore.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

TweenRunner::TweenRunner(Engine& engine) : _engine(engine) {}

TweenRunner::~TweenRunner() = default;

TweenRunner& TweenRunner::Current() {
    return Engine::Current().System<TweenRunner>();
}

void TweenRunner::Add(std::shared_ptr<internal::TweenCore> tween) {
    tween->CreatedFrame = _engine.GetTime().FrameCount();
    _tweens.push_back(std::move(tween));
}

int TweenRunner::Kill(const void* target, bool complete) {
    int killed = 0;
    // Index loop: completion callbacks may add tweens.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        internal::TweenCore* tween = _tweens[i].get();
        if (!tween->Active() || tween->InSequence || !tween->MatchesTarget(target)) continue;
        if (complete && !tween->LinkDead()) tween->CompleteNow();
        tween->Killed = true;
        ++killed;
    }
    return killed;
}

int TweenRunner::KillAll(bool complete) {
    int killed = 0;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        internal::TweenCore* tween = _tweens[i].get();
        if (!tween->Active() || tween->InSequence) continue;
        if (complete && !tween->LinkDead()) tween->CompleteNow();
        tween->Killed = true;
        ++killed;
    }
    return killed;
}

bool TweenRunner::IsTweening(const void* target) const {
    for (const auto& tween : _tweens)
        if (tween->Active() && !tween->InSequence && tween->MatchesTarget(target)) return true;
    return false;
}

int TweenRunner::ActiveCount() const {
    int count = 0;
    for (const auto& tween : _tweens)
        if (tween->Active() && !tween->InSequence) ++count;
    return count;
}

void TweenRunner::OnFrame() {
    const Time& time = _engine.GetTime();
    const double scaled = time.DeltaTime();
    const double unscaled = time.UnscaledDeltaTime();
    const std::int64_t frame = time.FrameCount();
    // Tweens added by callbacks join this pass at the end of the list.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        internal::TweenCore* tween = _tweens[i].get();
        if (!tween->Active() || tween->InSequence || tween->Paused) continue;
        if (tween->LinkDead()) {
            tween->Killed = true;
            continue;
        }
        double delta = tween->CreatedFrame == frame ? 0.0 : (tween->Unscaled ? unscaled : scaled);
        try {
            if (!tween->Started) {
                tween->DelayElapsed += delta;
                if (tween->DelayElapsed < tween->Delay) continue;
                delta = tween->DelayElapsed - tween->Delay;
            }
            tween->GotoElapsed(tween->Elapsed + delta);
        } catch (const std::exception& exception) {
            // A throwing callback ends its own tween only.
            Log::Exception(exception);
            tween->Killed = true;
        }
    }
    std::erase_if(_tweens, [](const auto& tween) { return !tween->Active() || tween->InSequence; });
}

}  // namespace engine
