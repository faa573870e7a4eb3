#include "engine/ui/Button.h"

#include "engine/ui/SubscriberLog.h"

namespace engine::ui {

void Button::OnPointerDown(const PointerEventData&) {
    _pressed = IsInteractable();
}

void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) RaiseLogged(OnClick, GetGameObject(), "click");
}

}  // namespace engine::ui
