#include "game/flow/LootBoxManager.h"

namespace game {

LootBoxProgress LootBoxManager::GetLootBoxProgress(int level) const {
    if (!_table) return {};
    auto& boxes = _table->lootBoxes;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].rewardedAt < level) continue;
        const int previous = i == 0 ? 0 : boxes[i - 1].rewardedAt;
        // In floating point: a level position near the top of int must not overflow.
        const float span = static_cast<float>(boxes[i].rewardedAt) - static_cast<float>(previous);
        const float done = static_cast<float>(level) - static_cast<float>(previous);
        return {(done - 1) / span, done / span, &boxes[i]};
    }
    return {};
}

bool LootBoxManager::HasLootBox(int level) const {
    if (!_table) return false;
    for (const auto& box : _table->lootBoxes)
        if (box.rewardedAt == level) return true;
    return false;
}

}  // namespace game
