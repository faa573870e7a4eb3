#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box of Size around Center, both in the object's local space.
class BoxCollider final : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);

    void Serialize(Fields& fields) override;

private:
    Vector3 _center;
    Vector3 _size = Vector3::One;
};

}  // namespace engine
