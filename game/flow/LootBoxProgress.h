#pragma once

namespace game {

class LootBoxData;

// The fill of the box ahead before and after a win; no box when none lies ahead.
struct LootBoxProgress {
    float before = 0;
    float after = 0;
    LootBoxData* box = nullptr;
};

}  // namespace game
