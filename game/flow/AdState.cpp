#include "game/flow/AdState.h"

#include "game/flow/GameServiceHooks.h"

namespace game {

AdState::AdState() {
    _stopListening = GameServiceHooks::Current().ListenRewardedReady(
        [this](bool ready) { _rewardedReadyStatusChanged.Raise(ready); });
}

AdState::~AdState() {
    if (_stopListening) _stopListening();
}

bool AdState::RewardedVideoReady() const {
    return GameServiceHooks::Current().IsRewardedVideoReady();
}

float AdState::ContinueButtonDelay() const {
    return static_cast<float>(GameServiceHooks::Current().GetContinueButtonDelay());
}

}  // namespace game
