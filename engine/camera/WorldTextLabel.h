#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// Text drawn in the 3D world at its object's pose (a distance tag over a target, say), as
// opposed to the interface's screen-space labels.
class WorldTextLabel : public Component {
public:
    enum class TextAlignment { Left, Center, Right };

    std::string Text;
    Color TextColor = Color::White;
    // Height of a line in world units.
    float FontSize = 1.0f;
    TextAlignment Alignment = TextAlignment::Center;

    void Serialize(Fields& fields) override;
};

}  // namespace engine
