#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace game {

// Tilts the mortar's tube with the aim: upright-most at the nearest range, lowest at the
// farthest, as a real mortar reaches further the lower its tube. The aim itself only turns the
// turret about its upright axis, so the shell's path keeps its shape.
class MortarBarrelView : public engine::Component {
public:
    // Degrees the tube leans forward from upright, at the nearest and at the farthest range.
    engine::Vector2 tiltRange{10.0f, 40.0f};

    void Serialize(engine::Fields& fields) override;

protected:
    void OnLateFrame() override;
};

}  // namespace game
