#include "engine/physics/MeshCollider.h"

#include "engine/core/Fields.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    _vertices = std::move(vertices);
    _triangles = std::move(triangles);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    _convex = convex;
    ShapeChanged();
}

void MeshCollider::Serialize(Fields& fields) {
    Collider::Serialize(fields);
    fields.Field("Vertices", _vertices);
    fields.Field("Triangles", _triangles);
    fields.Field("Convex", _convex);
}

}  // namespace engine
