#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A scroll view: Content, a child of the viewport (this element's rectangle unless Viewport is
// set), moves with drags along the enabled axes and stays within its bounds. The normalized
// position is 0 at the left or bottom end and 1 at the right or top end; on an axis where the
// content is not larger than the viewport it reads 0.
class ScrollRect final : public Component, public IPointerHandler {
public:
    Ref<RectTransform> Content;
    Ref<RectTransform> Viewport;
    bool Horizontal = false;
    bool Vertical = true;
    engine::Event<Vector2> OnValueChanged;

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    bool HandlesPointer(PointerEventKind kind) const override { return kind == PointerEventKind::Drag; }
    void OnDrag(const PointerEventData& data) override;

    void Serialize(Fields& fields) override;

private:
    const RectTransform* ViewRect() const;
    // Moves the content by a screen distance, clamped to its bounds.
    void MoveContent(Vector2 screenDelta);
};

}  // namespace engine::ui
