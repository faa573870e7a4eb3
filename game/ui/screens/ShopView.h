#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/CustomButtonElement.h"
#include "game/ui/screens/ShopCategoryButton.h"
#include "game/ui/zeltmark/AnimatedView.h"

namespace game {

class ShopView : public AnimatedView {
public:
    engine::Ref<engine::Transform> popupContentRoot;
    engine::Ref<ShopCategoryButton> mortarCategoryButton;
    engine::Ref<ShopCategoryButton> antiAirCategoryButton;
    engine::Ref<ShopCategoryButton> antiTankCategoryButton;
    engine::Ref<CustomButtonElement> buyButton;
    engine::Ref<CustomButtonElement> freeButton;
    engine::Ref<engine::ui::Button> topCloseButton;
    engine::Ref<engine::ui::Button> bottomCloseButton;
    engine::Ref<engine::Transform> elementsRoot;
    engine::Ref<engine::Transform> indicatorRoot;
    engine::Ref<engine::ui::PageScroller> scrollSnap;
    // The price, or "SELECTED".
    engine::Ref<engine::ui::Text> textDisplay;

    void Serialize(engine::Fields& fields) override;

protected:
    // Lays the scroller out once, far off screen, before the first opening.
    void OnStart() override;
    void OnFixedStep() override;

private:
    bool _preLayoutPending = false;
    engine::Vector3 _contentPosition;
};

}  // namespace game
