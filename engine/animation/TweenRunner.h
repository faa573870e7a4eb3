#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;
namespace internal {
class TweenCore;
}

// Steps every running tween once per frame, after the components' frames: scaled tweens by
// the scaled frame time (so they stand still at time scale 0), unscaled ones by real time. A
// tween made before the runner's pass of a frame starts in that pass without moving.
class TweenRunner final : public EngineSystem {
public:
    explicit TweenRunner(Engine& engine);
    ~TweenRunner() override;

    // The runner of the current engine.
    static TweenRunner& Current();

    void Add(std::shared_ptr<internal::TweenCore> tween);
    // Kills the tweens made for this target (sequences also when one of their children is);
    // returns how many.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    // Tweens not yet killed or completed, sequences counted once.
    int ActiveCount() const;

    // Shakes draw from here, so a run on the virtual clock repeats itself.
    std::mt19937& Random() { return _random; }

    void OnFrame() override;

private:
    Engine& _engine;
    std::vector<std::shared_ptr<internal::TweenCore>> _tweens;
    std::mt19937 _random{20240611u};
};

}  // namespace engine
