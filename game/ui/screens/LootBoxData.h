#pragma once

#include <string>

#include "engine/core/Fields.h"

namespace game {

// One authored box of the loot-box list: the item granted when it fills, the item granted for
// a rewarded ad, and the number of won levels at which it is full.
class LootBoxData {
public:
    virtual ~LootBoxData() = default;

    std::string adRewardId;
    std::string rewardId;
    int rewardedAt = 0;
    int quantity = 1;

    // What makes the record unusable, or empty: a box grants at least one of its item.
    std::string Problem() const;

    virtual void Collect() = 0;
    virtual void CollectWithAd() = 0;

    void Serialize(engine::Fields& fields);
};

}  // namespace game
