#include "engine/animation/internal/SequenceCore.h"

#include <algorithm>

namespace engine::internal {
namespace {

// Children with endless loops count as one pass inside a timeline.
double ChildLength(const TweenCore& child) {
    const double passes = child.Loops < 1 ? 1.0 : child.Loops;
    return child.Delay + child.Duration * passes;
}

}  // namespace

void SequenceCore::Place(Item item) {
    auto position = std::upper_bound(_items.begin(), _items.end(), item.At,
                                     [](double at, const Item& other) { return at < other.At; });
    _lastStart = item.At;
    _items.insert(position, std::move(item));
    RecomputeEnd();
}

void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> child) {
    if (!child) return;
    child->InSequence = true;
    Place(Item{at < 0.0 ? 0.0 : at, std::move(child), {}, false});
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    Place(Item{at < 0.0 ? 0.0 : at, nullptr, std::move(callback), false});
}

void SequenceCore::AppendInterval(double seconds) {
    _end += seconds > 0.0 ? seconds : 0.0;
    Duration = static_cast<float>(_end);
}

void SequenceCore::RecomputeEnd() {
    for (const auto& item : _items)
        _end = std::max(_end, item.At + (item.Child ? ChildLength(*item.Child) : 0.0));
    Duration = static_cast<float>(_end);
}

bool SequenceCore::MatchesTarget(const void* target) const {
    if (Target == target) return true;
    for (const auto& item : _items)
        if (item.Child && item.Child->MatchesTarget(target)) return true;
    return false;
}

bool SequenceCore::LinkDead() const {
    if (TweenCore::LinkDead()) return true;
    for (const auto& item : _items)
        if (item.Child && !item.Child->Killed && item.Child->LinkDead()) return true;
    return false;
}

void SequenceCore::Begin() {
    // Children may have been given loops or delays after they were added.
    RecomputeEnd();
    _cursor = 0.0;
}

void SequenceCore::Apply(float eased, int /*pass*/) {
    ProcessTo(static_cast<double>(eased) * _end);
}

void SequenceCore::OnPassChanged(int previous, int next) {
    const bool wasBackwards = Loop == LoopType::Yoyo && previous % 2 == 1;
    // Finish the pass that ended before starting the next one.
    ProcessTo(wasBackwards ? 0.0 : _end);
    if (Loop != LoopType::Yoyo && next > previous) Rearm();
}

void SequenceCore::Rearm() {
    for (auto& item : _items) {
        item.Fired = false;
        if (item.Child) {
            item.Child->Completed = false;
            item.Child->Elapsed = 0.0;
            item.Child->LoopIndex = -1;
        }
    }
    _cursor = 0.0;
}

void SequenceCore::ProcessTo(double time) {
    if (time >= _cursor) {
        // Index loop: a callback may add items to this sequence.
        for (std::size_t i = 0; i < _items.size() && !Killed; ++i) {
            Item& item = _items[i];
            if (time < item.At) break;
            if (!item.Child) {
                if (!item.Fired) {
                    item.Fired = true;
                    if (item.Callback) item.Callback();
                }
                continue;
            }
            auto child = item.Child;
            if (child->Killed || child->Completed) continue;
            const double local = time - item.At - child->Delay;
            if (local < 0.0) continue;
            child->GotoElapsed(std::min(local, ChildLength(*child) - child->Delay));
        }
    } else {
        for (std::size_t i = _items.size(); i-- > 0 && !Killed;) {
            Item& item = _items[i];
            if (!item.Child || item.At > _cursor) continue;
            auto child = item.Child;
            if (child->Killed || !child->Started) continue;
            const double local = std::max(0.0, time - item.At - child->Delay);
            child->GotoElapsed(std::min(local, ChildLength(*child) - child->Delay));
        }
    }
    _cursor = time;
}

}  // namespace engine::internal
