#pragma once

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "game/ui/screens/ILootBoxBehaviour.h"

namespace game {

// The loot box of the loot-box popup: "open" plays its opening, and the opening's event
// "OnLootBoxAnimationOpen" marks the moment the box stands open.
class LootBoxBehaviour : public ILootBoxBehaviour {
public:
    static const int OpenTrigger;

    engine::Ref<engine::Animator> lootBoxAnimator;

    // Keeps onOpened (it stays set) and fires the "open" trigger.
    void Open(std::function<void()> opened) override;
    // The opening's event: runs the kept callback.
    void OnLootBoxAnimationOpen();

    void Serialize(engine::Fields& fields) override;

protected:
    void OnWake() override;

private:
    std::function<void()> onOpened;
};

}  // namespace game
