#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/screens/HealthView.h"

namespace game {

void HealthView::SetValue(float v) {
    // NaN passes a clamp, and an infinity is no fraction of a health.
    if (!std::isfinite(v)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value) return;
    value = v;
    if (started) Apply();
}

void HealthView::OnStart() {
    if (targetRect) size = targetRect->SizeDelta.x;
    started = true;
    Apply();
}

void HealthView::Apply() {
    if (targetRect) targetRect->SizeDelta.x = size * value;
}

void HealthView::Serialize(engine::Fields& fields) {
    ElementView::Serialize(fields);
    fields.Field("targetRect", targetRect);
}

}  // namespace game
