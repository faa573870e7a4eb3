#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Clips pointer input of its descendants to its own rectangle (the viewport of a scroll view).
class RectMask final : public Component {
protected:
    void OnWake() override;
};

}  // namespace engine::ui
