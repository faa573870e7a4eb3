#include "game/flow/RankManager.h"

#include "kernel/toolkit/SaturatingInt.h"

namespace game {

const RankItem* RankManager::GetRank(int levelIndex) const {
    if (!_table || _table->ranks.empty()) return nullptr;
    for (const auto& entry : _table->ranks)
        if (entry.level == levelIndex) return entry.rank.get();
    const int nearest = GetNearestRankIndex(levelIndex);
    for (const auto& entry : _table->ranks)
        if (entry.level == nearest) return entry.rank.get();
    return nullptr;
}

int RankManager::GetNearestRankIndex(int levelIndex) const {
    if (!_table || _table->ranks.empty()) return 0;
    int nearest = _table->ranks.front().level;
    for (const auto& entry : _table->ranks) {
        if (entry.level > levelIndex) break;
        nearest = entry.level;
    }
    return nearest;
}

bool RankManager::TryGetRankProgress(int levelIndex, const RankItem*& previousRank,
                                     const RankItem*& newRank) const {
    previousRank = GetRank(kernel::SaturatingInt::Subtract(levelIndex, 1));
    newRank = GetRank(levelIndex);
    if (!previousRank || !newRank) return false;
    return previousRank->id != newRank->id;
}

}  // namespace game
