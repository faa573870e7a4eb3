#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// A light source at its object's pose; it shines while the component is enabled and its
// object active.
class Light : public Component {
public:
    Color LightColor = Color::White;
    float Intensity = 1.0f;

    void Serialize(Fields& fields) override;
};

}  // namespace engine
