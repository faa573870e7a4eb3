#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A mesh in the object's local space. Convex: the hull of the vertices (triangles unused).
// Not convex: the triangles themselves (three indices each), for static level geometry and
// terrain; on a body, where triangles cannot be simulated, the hull is used instead (with a
// warning).
class MeshCollider final : public Collider {
public:
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<int>& Triangles() const { return _triangles; }
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles = {});
    bool Convex() const { return _convex; }
    void SetConvex(bool convex);

    void Serialize(Fields& fields) override;

private:
    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
    bool _convex = false;
};

}  // namespace engine
