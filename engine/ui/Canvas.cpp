#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

float Canvas::ScaleFactor() const {
    float scale = ScaleFactorSetting;
    if (ReferenceResolution.x > 0.0f && ReferenceResolution.y > 0.0f) {
        const Vector2 screen = ScreenSize();
        if (screen.x > 0.0f && screen.y > 0.0f) {
            const float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
            const float logWidth = std::log2(screen.x / ReferenceResolution.x);
            const float logHeight = std::log2(screen.y / ReferenceResolution.y);
            scale = std::exp2(logWidth + (logHeight - logWidth) * match);
        }
    }
    return scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
}

Vector2 Canvas::ScreenSize() const {
    return GetGameObject().GetEngine().System<UiSystem>().ScreenSize();
}

Rect Canvas::SafeArea() const {
    const Rect area = GetGameObject().GetEngine().System<UiSystem>().SafeArea();
    const float scale = ScaleFactor();
    return Rect(area.x / scale, area.y / scale, area.width / scale, area.height / scale);
}

ScreenSpace Canvas::RootSpace() const {
    ScreenSpace space;
    space.Scale = Vector2(ScaleFactor(), ScaleFactor());
    space.Local = Rect(Vector2::Zero, Size());
    return space;
}

void Canvas::Serialize(Fields& fields) {
    fields.Field("ReferenceResolution", ReferenceResolution);
    fields.Field("MatchWidthOrHeight", MatchWidthOrHeight);
    fields.Field("ScaleFactor", ScaleFactorSetting);
    fields.Field("SortOrder", SortOrder);
}

void Canvas::OnEnable() {
    GetGameObject().GetEngine().System<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* system = GetGameObject().GetEngine().FindSystem<UiSystem>()) system->RemoveCanvas(*this);
}

}  // namespace engine::ui
