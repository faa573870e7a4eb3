#include "engine/physics/BoxCollider.h"

#include "engine/core/Fields.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    _size = size;
    ShapeChanged();
}

void BoxCollider::Serialize(Fields& fields) {
    Collider::Serialize(fields);
    fields.Field("Center", _center);
    fields.Field("Size", _size);
}

}  // namespace engine
