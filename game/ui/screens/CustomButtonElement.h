#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerHandler.h"

namespace game {

// A button that stays on screen while it cannot be pressed, darkened by its overlays.
class CustomButtonElement : public engine::Component, public engine::ui::IPointerHandler {
public:
    engine::Event<> onClick;
    // Shown exactly while the button is not interactable.
    std::vector<engine::Ref<engine::GameObject>> blackens;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);

    bool HandlesPointer(engine::ui::PointerEventKind kind) const override {
        return kind == engine::ui::PointerEventKind::Click;
    }
    void OnPointerClick(const engine::ui::PointerEventData& data) override;

    void Serialize(engine::Fields& fields) override;

private:
    bool interactable = true;
};

}  // namespace game
