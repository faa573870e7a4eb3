#pragma once

#include <cstdint>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "kernel/toolkit/SingletonBehaviour.h"

#include "game/combat/ISliderView.h"

namespace game {

// The world-space health bars of the bonus modes' cars and characters: one pooled bar per
// owner, kept under this object while in use.
class HealthBarContainer : public kernel::SingletonBehaviour<HealthBarContainer> {
public:
    // The owner's bar, taken from the pool on the first request.
    ISliderView* RequestHealthBar(engine::GameObject& owner, const engine::Template& barTemplate);
    // Gives the owner's bar back to the pool (or destroys it without one); none is ignored.
    void DisposeHealthBar(const engine::GameObject& owner);
    ISliderView* BarOf(const engine::GameObject& owner) const;
    // Keeps the bar over `target` plus `offset` when the bar is a world-anchored element;
    // another bar is left where it is.
    static void AnchorBar(ISliderView& bar, engine::Transform& target, engine::Vector3 offset);

private:
    struct Bar {
        engine::Ref<engine::GameObject> Object;
        engine::Ref<ISliderView> View;
    };
    // By the owner's instance id: an address may be reused once the owner is gone.
    std::map<std::uint64_t, Bar> bars;
};

}  // namespace game
