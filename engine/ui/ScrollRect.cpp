#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
namespace {

// How far the content can travel beyond the viewport along one axis (screen pixels), and
// where it is within that travel (0 = at the low end).
struct Travel {
    float Range = 0.0f;
    float Offset = 0.0f;
};

Travel AxisTravel(float viewMin, float viewSize, float contentMin, float contentSize) {
    Travel travel;
    travel.Range = std::max(0.0f, contentSize - viewSize);
    travel.Offset = viewMin - contentMin;
    return travel;
}

struct Travels {
    Travel X;
    Travel Y;
};

// None without a viewport or content.
std::optional<Travels> ContentTravels(const RectTransform* view, const RectTransform* content) {
    if (!view || !content) return std::nullopt;
    const Rect viewRect = view->ScreenRect();
    const Rect contentRect = content->ScreenRect();
    return Travels{AxisTravel(viewRect.x, viewRect.width, contentRect.x, contentRect.width),
                   AxisTravel(viewRect.y, viewRect.height, contentRect.y, contentRect.height)};
}

}  // namespace

const RectTransform* ScrollRect::ViewRect() const {
    return Viewport ? Viewport.Get() : RectOf(GetGameObject());
}

Vector2 ScrollRect::NormalizedPosition() const {
    const auto travels = ContentTravels(ViewRect(), Content.Get());
    if (!travels) return Vector2::Zero;
    const auto& [x, y] = *travels;
    Vector2 result;
    result.x = x.Range > 0.0f ? std::clamp(x.Offset / x.Range, 0.0f, 1.0f) : 0.0f;
    result.y = y.Range > 0.0f ? std::clamp(y.Offset / y.Range, 0.0f, 1.0f) : 0.0f;
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    const auto travels = ContentTravels(ViewRect(), Content.Get());
    if (!travels) return;
    const auto& [x, y] = *travels;
    const float wantX = std::clamp(std::isnan(position.x) ? 0.0f : position.x, 0.0f, 1.0f) * x.Range;
    const float wantY = std::clamp(std::isnan(position.y) ? 0.0f : position.y, 0.0f, 1.0f) * y.Range;
    // A larger offset means the content sits further left or down.
    const Vector2 screenDelta{x.Range > 0.0f ? x.Offset - wantX : 0.0f,
                              y.Range > 0.0f ? y.Offset - wantY : 0.0f};
    const Vector2 before = NormalizedPosition();
    const ScreenSpace space = Content->ComputeScreenSpace();
    const Vector3 scale = Content->GetTransform().LocalScale();
    const float parentX = scale.x != 0.0f ? space.Scale.x / scale.x : 0.0f;
    const float parentY = scale.y != 0.0f ? space.Scale.y / scale.y : 0.0f;
    if (parentX != 0.0f) Content->AnchoredPosition.x += screenDelta.x / parentX;
    if (parentY != 0.0f) Content->AnchoredPosition.y += screenDelta.y / parentY;
    const Vector2 after = NormalizedPosition();
    if (!(after == before)) OnValueChanged.Raise(after);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({NormalizedPosition().x, value});
}

void ScrollRect::MoveContent(Vector2 screenDelta) {
    const auto travels = ContentTravels(ViewRect(), Content.Get());
    if (!travels) return;
    const auto& [x, y] = *travels;
    Vector2 normalized = NormalizedPosition();
    // Dragging right or up shows what lies left or below.
    if (Horizontal && x.Range > 0.0f) normalized.x = (x.Offset - screenDelta.x) / x.Range;
    if (Vertical && y.Range > 0.0f) normalized.y = (y.Offset - screenDelta.y) / y.Range;
    SetNormalizedPosition(normalized);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    MoveContent(data.Delta);
}

void ScrollRect::Serialize(Fields& fields) {
    fields.Field("Content", Content);
    fields.Field("Viewport", Viewport);
    fields.Field("Horizontal", Horizontal);
    fields.Field("Vertical", Vertical);
}

}  // namespace engine::ui
