#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/ui/screens/ShopItemCategory.h"

namespace game {

// A tab of the shop. A click on a tab not selected announces its category; the shop then
// marks the tabs.
class ShopCategoryButton : public engine::Component, public engine::ui::IPointerHandler {
public:
    static engine::Event<ShopItemCategory> TabSelected;

    ShopItemCategory tabPage = ShopItemCategory::Mortar;
    engine::Ref<engine::ui::Image> buttonImage;
    std::shared_ptr<engine::ui::Sprite> normalSprite;
    std::shared_ptr<engine::ui::Sprite> selectedSprite;

    bool Selected() const { return selected; }
    void SetSelectedWithoutNotify(bool value);

    bool HandlesPointer(engine::ui::PointerEventKind kind) const override {
        return kind == engine::ui::PointerEventKind::Click;
    }
    void OnPointerClick(const engine::ui::PointerEventData& data) override;

    void Serialize(engine::Fields& fields) override;

private:
    void ShowSprite(bool selectedLook);

    bool selected = false;
};

}  // namespace game
