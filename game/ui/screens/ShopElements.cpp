#include "engine/core/Fields.h"
#include "game/ui/screens/CustomButtonElement.h"
#include "game/ui/screens/ScreenServices.h"
#include "game/ui/screens/ShopCategoryButton.h"
#include "game/ui/screens/ShopItemElement.h"
#include "haptics/Vibrator.h"

namespace game {

void CustomButtonElement::SetInteractable(bool value) {
    if (value == interactable) return;
    interactable = value;
    for (auto& overlay : blackens)
        if (overlay) overlay->SetActive(!interactable);
}

void CustomButtonElement::OnPointerClick(const engine::ui::PointerEventData& /*data*/) {
    if (!interactable) return;
    ScreenServices::PlayButtonClickSound();
    onClick.Raise();
}

void CustomButtonElement::Serialize(engine::Fields& fields) {
    fields.Field("blackens", blackens);
}

engine::Event<ShopItemCategory> ShopCategoryButton::TabSelected;

void ShopCategoryButton::SetSelectedWithoutNotify(bool value) {
    selected = value;
    ShowSprite(value);
}

void ShopCategoryButton::OnPointerClick(const engine::ui::PointerEventData& /*data*/) {
    if (selected) return;
    ShowSprite(true);
    TabSelected.Raise(tabPage);
    haptics::Vibrator::Vibrate(haptics::UIVibrationType::Selection);
    ScreenServices::PlayButtonClickSound();
}

void ShopCategoryButton::ShowSprite(bool selectedLook) {
    if (buttonImage) buttonImage->Sprite = selectedLook ? selectedSprite : normalSprite;
}

void ShopCategoryButton::Serialize(engine::Fields& fields) {
    fields.Field("tabPage", tabPage);
    fields.Field("buttonImage", buttonImage);
    fields.Field("normalSprite", normalSprite);
    fields.Field("selectedSprite", selectedSprite);
}

void ShopItemElement::Set(const ShopItemModel& model) {
    Model = &model;
    if (thumbnail) thumbnail->Sprite = model.item ? model.item->thumbnail : nullptr;
}

}  // namespace game
