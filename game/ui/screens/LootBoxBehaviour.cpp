#include "game/ui/screens/LootBoxBehaviour.h"

#include "engine/core/Fields.h"

namespace game {

const int LootBoxBehaviour::OpenTrigger = engine::Animator::StringToHash("open");

void LootBoxBehaviour::OnWake() {
    if (lootBoxAnimator)
        lootBoxAnimator->SetEventHandler("OnLootBoxAnimationOpen",
                                         [this](const auto&) { OnLootBoxAnimationOpen(); });
}

void LootBoxBehaviour::Open(std::function<void()> opened) {
    onOpened = std::move(opened);
    if (lootBoxAnimator) lootBoxAnimator->SetTrigger(OpenTrigger);
}

void LootBoxBehaviour::OnLootBoxAnimationOpen() {
    if (onOpened) onOpened();
}

void LootBoxBehaviour::Serialize(engine::Fields& fields) {
    fields.Field("lootBoxAnimator", lootBoxAnimator);
}

}  // namespace game
