#pragma once

#include "engine/animation/Tween.h"
#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

namespace game {

// Where an interface element stands, the way the screen templates place it: the position of
// its pivot in its parent (anchors, anchored position and offset together, see
// RectTransform::PositionInParent). Views read markers and move elements only through these, so
// a view's motion lands where the template put the marker. An object without a rect transform
// stands at its local position.
engine::Vector2 PlacedAt(const engine::Transform& element);
void PlaceAt(engine::Transform& element, engine::Vector2 position);
// Puts the element where the marker stands; both share a parent in the templates.
void PlaceOn(engine::Transform& element, const engine::Transform& marker);
// A tween of the element's place to `end`, linked to the element; the start is read when the
// tween starts.
engine::Tween MoveTo(engine::Transform& element, engine::Vector2 end, float duration);

}  // namespace game
