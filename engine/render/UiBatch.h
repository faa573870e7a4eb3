#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine::render {

// One vertex of the interface: a screen position in pixels (origin bottom left), a texture
// coordinate into the atlas, a colour with the group opacity already in its alpha, and the
// clip rectangle of the masks above it (x0, y0, x1, y1 in pixels), so masks need no state
// change between elements.
struct UiVertex {
    float X = 0, Y = 0;
    float U = 0, V = 0;
    std::uint8_t R = 255, G = 255, B = 255, A = 255;
    float ClipX0 = 0, ClipY0 = 0, ClipX1 = 0, ClipY1 = 0;
};

// The triangles of the interface for one frame, in drawing order (back first).
class UiBatch {
public:
    // No clip: a rectangle far larger than any screen.
    static constexpr Rect NO_CLIP{-1e9f, -1e9f, 2e9f, 2e9f};

    void Clear() { _vertices.clear(); }
    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    std::size_t TriangleCount() const { return _vertices.size() / 3; }

    // `screen` and `uv` are rectangles; uv's y runs down the texture (v = 0 at the top), so
    // the quad's top edge takes uv's top.
    void AddQuad(Rect screen, Rect uv, Color color, Rect clip = NO_CLIP);
    void AddTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 uvA, Vector2 uvB, Vector2 uvC, Color color,
                     Rect clip = NO_CLIP);

private:
    std::vector<UiVertex> _vertices;
};

}  // namespace engine::render
