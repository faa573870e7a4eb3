#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/CrossPromoViewModelLarge.h"
#include "game/ui/screens/CrossPromoViewModelSmall.h"
#include "game/ui/zeltmark/AnimatedView.h"

namespace game {

// The widgets every victory popup has.
class VictoryViewBase : public AnimatedView {
public:
    engine::Ref<engine::ui::Text> earnedMoneyIndicator;
    // Pulses in size while the doubling is offered.
    engine::Ref<engine::GameObject> multiplyRewardAdButtonContainer;
    engine::Ref<engine::ui::Button> multiplyRewardAdButton;
    engine::Ref<engine::ui::Button> continueButton;

    void Serialize(engine::Fields& fields) override;
};

// The standard popup, with the small cross-promotion panel over its content.
class VictoryView : public VictoryViewBase {
public:
    engine::Ref<CrossPromoViewModelSmall> crossPromo;
    // Moved down to make room for the panel.
    engine::Ref<engine::ui::RectTransform> contentRootTransform;

    void Serialize(engine::Fields& fields) override;

protected:
    void Open(Callback onComplete) override;
};

// The popup with the large cross-promotion panel.
class VictoryViewWithHalfCP : public VictoryViewBase {
public:
    engine::Ref<CrossPromoViewModelLarge> crossPromo;

    void Serialize(engine::Fields& fields) override;

protected:
    void Open(Callback onComplete) override;
    void Close(Callback onComplete) override;
};

// The bonus level's popup: no panel.
class AirChaseLevelVictoryView : public VictoryViewBase {};

}  // namespace game
