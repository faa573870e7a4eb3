#pragma once

#include <functional>

#include "game/ui/screens/IAdState.h"

namespace game {

// The ad policy's state as the screens see it, through the game's service hooks. It listens to
// the rewarded ad's readiness from its creation to its destruction.
class AdState final : public IAdState {
public:
    AdState();
    ~AdState() override;
    AdState(const AdState&) = delete;
    AdState& operator=(const AdState&) = delete;

    bool RewardedVideoReady() const override;
    engine::Event<bool>& RewardedReadyStatusChanged() override { return _rewardedReadyStatusChanged; }
    float ContinueButtonDelay() const override;

private:
    engine::Event<bool> _rewardedReadyStatusChanged;
    std::function<void()> _stopListening;
};

}  // namespace game
