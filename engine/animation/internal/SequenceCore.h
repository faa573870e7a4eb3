#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/internal/TweenCore.h"

namespace engine::internal {

// A timeline of tweens and callbacks placed at times. Children run in time order (equal
// times in the order they were added); callbacks fire only while the timeline runs forwards.
class SequenceCore final : public TweenCore {
public:
    struct Item {
        double At = 0.0;
        std::shared_ptr<TweenCore> Child;  // none for a callback
        std::function<void()> Callback;
        bool Fired = false;
    };

    void Insert(double at, std::shared_ptr<TweenCore> child);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendInterval(double seconds);
    double End() const { return _end; }
    double LastStart() const { return _lastStart; }

    bool MatchesTarget(const void* target) const override;
    bool LinkDead() const override;

protected:
    void Begin() override;
    void Apply(float eased, int pass) override;
    void OnPassChanged(int previous, int next) override;

private:
    void Place(Item item);
    void RecomputeEnd();
    void ProcessTo(double time);
    void Rearm();

    std::vector<Item> _items;
    double _end = 0.0;
    double _lastStart = 0.0;
    double _cursor = 0.0;
};

}  // namespace engine::internal
