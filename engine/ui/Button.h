#pragma once

#include "engine/base/Event.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// Raises OnClick for a click (press and release on it, no drag) while interactable.
class Button final : public Selectable, public IPointerHandler {
public:
    engine::Event<> OnClick;

    bool IsPressed() const { return _pressed; }

    bool HandlesPointer(PointerEventKind kind) const override { return kind != PointerEventKind::Drag; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    bool _pressed = false;
};

}  // namespace engine::ui
