#include "game/combat/HealthSliderView.h"

#include "engine/ui/Image.h"

#include "engine/core/Fields.h"

namespace game {

void HealthSliderView::Serialize(engine::Fields& fields) {
    fields.Field("Value", _value);
    fields.Field("fill", fill);
}

void HealthSliderView::OnWake() {
    SetValue(_value);
}

void HealthSliderView::SetValue(float value) {
    _value = value;
    if (auto* image = fill.Get()) image->SetFillAmount(value);
}

}  // namespace game
