#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Base of the controls a player operates. A control that is not interactable (itself or
// through a canvas group above it) still stops the pointer but does nothing.
class Selectable : public Component {
public:
    bool Interactable = true;
    // The graphic that shows the control's state (tinted, pulsed by screens).
    Ref<Graphic> TargetGraphic;

    bool IsInteractable() const;

    void Serialize(Fields& fields) override;
};

}  // namespace engine::ui
