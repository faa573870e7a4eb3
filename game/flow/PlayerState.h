#pragma once

#include "game/ui/screens/IPlayerState.h"

namespace game {

// The stored player values as the screens read and write them: PlayerData, with the audio
// registry behind the sound switch.
class PlayerState final : public IPlayerState {
public:
    int Coin() const override;
    void SetCoin(int coins) override;
    int LastPlayedLevel() const override;
    bool SoundEnabled() const override;
    void SetSoundEnabled(bool enabled) override;
    void SetVibrationEnabled(bool enabled) override;
    void SetRatedUs(bool rated) override;
};

}  // namespace game
