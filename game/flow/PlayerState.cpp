#include "game/flow/PlayerState.h"

#include "game/flow/AudioManager.h"
#include "game/flow/PlayerData.h"

namespace game {

int PlayerState::Coin() const {
    return PlayerData::Coin();
}

void PlayerState::SetCoin(int coins) {
    PlayerData::SetCoin(coins);
}

int PlayerState::LastPlayedLevel() const {
    return PlayerData::LastPlayedLevel();
}

bool PlayerState::SoundEnabled() const {
    return PlayerData::SoundEnabled();
}

void PlayerState::SetSoundEnabled(bool enabled) {
    if (auto* audio = AudioManager::Instance())
        audio->SetMuted(!enabled);
    else
        PlayerData::SetSoundEnabled(enabled);
}

void PlayerState::SetVibrationEnabled(bool enabled) {
    PlayerData::SetVibrationEnabled(enabled);
}

void PlayerState::SetRatedUs(bool rated) {
    PlayerData::SetRatedUs(rated);
}

}  // namespace game
