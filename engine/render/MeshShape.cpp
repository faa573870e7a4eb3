/*
 * Passes each of a shape's data members to Fields under a fixed string name, geometry and colour
 * alike.
 */
#include "engine/render/MeshShape.h"

#include "engine/core/Fields.h"

namespace engine::render {

void MeshShape::Serialize(Fields& fields) {
    fields.Field("Shape", Shape);
    fields.Field("Center", Center);
    fields.Field("Size", Size);
    fields.Field("Color", Color);
    fields.Field("Vertices", Vertices);
    fields.Field("Triangles", Triangles);
}

}  // namespace engine::render
