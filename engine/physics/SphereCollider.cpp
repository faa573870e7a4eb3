/*
 * Stores a sphere's centre and radius, calling ShapeChanged only after the new value is in place,
 * and serializes both after the base collider's fields.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Fields.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void SphereCollider::Serialize(Fields& fields) {
    Collider::Serialize(fields);
    fields.Field("Center", _center);
    fields.Field("Radius", _radius);
}

}  // namespace engine
