#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/zeltmark/View.h"

namespace game {

// A cross-promotion panel: a picture with a button over it and the objects around it, shown
// only once a picture is there. No animation: openings and closings complete at once.
class CrossPromoView : public View {
public:
    using View::Close;
    using View::Open;

    engine::Ref<engine::ui::Image> promoImage;
    engine::Ref<engine::ui::Button> openButton;
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::GameObject> button;
    engine::Ref<engine::GameObject> topText;

    engine::ui::Button* OpenLinkButton() const { return openButton.Get(); }
    engine::ui::Image* PromoImage() const { return promoImage.Get(); }

    void ActivateChildren();
    void InactivateChildren();

    void Serialize(engine::Fields& fields) override;

protected:
    void Open(Callback onComplete) override;
    void Close(Callback onComplete) override;
    void ToggleImmediate(bool) override {}
};

class CrossPromoViewLarge : public CrossPromoView {};
class CrossPromoViewSmall : public CrossPromoView {};

}  // namespace game
