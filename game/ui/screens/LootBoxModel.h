#pragma once

#include <string>

#include "engine/base/Event.h"
#include "game/ui/screens/RewardedReadyListener.h"
#include "kernel/toolkit/Subject.h"

namespace game {

class LootBoxData;

// The loot-box popup's values: the bar fills from the progress before the win to the progress
// after it; a full box offers its ad reward. Claims are refused once the player continued.
class LootBoxModel {
public:
    LootBoxModel() = default;
    LootBoxModel(const LootBoxModel&) = delete;
    LootBoxModel& operator=(const LootBoxModel&) = delete;
    ~LootBoxModel() { StopTracking(); }

    bool rewardIsAlreadyUnlocked = false;
    kernel::Subject<float> FillPercentage{0.0f};
    kernel::Subject<std::string> RewardId{std::string()};
    kernel::Subject<int> RewardQuantity{1};
    kernel::Subject<bool> ShowAdContainer{false};
    kernel::Subject<bool> CanWatchAd{false};
    kernel::Subject<bool> Locked{false};
    LootBoxData* rewardedLootBox = nullptr;
    bool lootboxValid = false;

    // Fills the game scene's popup and opens it; nothing without a box.
    static void LootBox(float progressPrevious, float progressNow, LootBoxData* lootBox);

    void ClaimWithAd();
    void Continue();
    void OpenShop();
    void OnRewardedReadyStatusChanged(bool ready) { CanWatchAd.SetValue(ready); }

private:
    void StartTracking();
    void StopTracking();

    RewardedReadyListener _adState;
};

}  // namespace game
