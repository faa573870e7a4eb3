#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around Center; the radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    void Serialize(Fields& fields) override;

private:
    Vector3 _center;
    float _radius = 0.5f;
};

}  // namespace engine
