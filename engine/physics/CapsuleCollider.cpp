#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Fields.h"

namespace engine {

void CapsuleCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
    _direction = direction;
    ShapeChanged();
}

void CapsuleCollider::Serialize(Fields& fields) {
    Collider::Serialize(fields);
    fields.Field("Center", _center);
    fields.Field("Radius", _radius);
    fields.Field("Height", _height);
    fields.Field("Direction", _direction);
}

}  // namespace engine
