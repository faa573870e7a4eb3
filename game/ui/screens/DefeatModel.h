#pragma once

#include "engine/base/Event.h"
#include "game/ui/screens/RewardedReadyListener.h"
#include "kernel/toolkit/Subject.h"

namespace game {

class DefeatViewModel;

// The defeat popup's values and its two ways on: continue after a rewarded ad, or retry.
class DefeatModel {
public:
    DefeatModel() = default;
    DefeatModel(const DefeatModel&) = delete;
    DefeatModel& operator=(const DefeatModel&) = delete;
    ~DefeatModel() { DisposeAdState(); }

    float duration = 10.0f;
    // True while a rewarded request runs; blocks the popup's input.
    kernel::Subject<bool> Locked{false};
    kernel::Subject<bool> CanWatchAd{false};

    void InitializeAdState();
    void DisposeAdState();
    void Continue();
    void Retry();

private:
    RewardedReadyListener _adState;
};

}  // namespace game
