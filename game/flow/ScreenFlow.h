#pragma once

#include "game/ui/screens/IScreenFlow.h"

namespace game {

// The screens' way into the game scene's managers (game, level, session and popup flow).
// Each call finds the managers at the time it is made; one that is gone makes it do nothing.
class ScreenFlow final : public IScreenFlow {
public:
    void ShowRewardedVideo(Action onSuccess, Action onFailure) override;
    void RetryLevel() override;
    void ResumeSession() override;
    void ResumeLevel() override;
    void ShowShopOnTop() override;
    void ShowShopPopup(Action onClosed) override;
    bool IsMapOpen() const override;
    void FadeIn(float seconds, Action onFaded) override;
    void DisposeLevel() override;
    void ToNextLevel() override;
};

}  // namespace game
