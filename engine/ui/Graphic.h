#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine::ui {

// Something drawn on a canvas. A graphic with RaycastTarget takes pointer input: it stops the
// pointer even when it is fully transparent, so a clear image serves as an input blocker.
class Graphic : public Component {
public:
    engine::Color Color = engine::Color::White;
    bool RaycastTarget = true;

    // The colour's alpha times the alpha of the groups above.
    float EffectiveAlpha() const;

    void Serialize(Fields& fields) override;

protected:
    void OnWake() override;
};

}  // namespace engine::ui
