#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/zeltmark/SimpleView.h"

namespace game {

class TopBarView : public SimpleView {
public:
    engine::Ref<engine::GameObject> targetLockContainer;
    engine::Ref<engine::ui::Button> moneyIndicatorShopButton;
    // Slides the coin panel: trigger "reset", bool "open".
    engine::Ref<engine::Animator> moneyIndicatorAnimator;
    engine::Ref<engine::ui::Text> levelIndicator;
    engine::Ref<engine::ui::Text> moneyIndicator;
    engine::Ref<engine::ui::Button> settingsButton;

    void Serialize(engine::Fields& fields) override;

protected:
    // The coin panel opens the shop over any popup, and the popups lie above the top bar: on
    // start it moves to the end of its canvas, where it stays on screen where it was placed.
    void OnStart() override;
    // The panel, out of the content root, shows and hides with it.
    void Open(Callback onComplete) override;
    void Close(Callback onComplete) override;
    void ToggleImmediate(bool state) override;
};

}  // namespace game
