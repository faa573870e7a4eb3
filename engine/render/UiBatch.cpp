/*
 * Flattens interface rectangles and triangles into one plain vertex list, three vertices per
 * triangle in call order. A quad becomes two triangles, and each vertex carries its own byte
 * colour and clip corners.
 */
#include "engine/render/UiBatch.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void UiBatch::AddTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 uvA, Vector2 uvB, Vector2 uvC, Color color,
                          Rect clip) {
    // A NaN alpha fails this test too, so it is dropped along with the fully transparent ones.
    if (!(color.a > 0.0f)) return;
    const std::uint8_t r = ToByte(color.r), g = ToByte(color.g), bl = ToByte(color.b), al = ToByte(color.a);
    const float x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.width, y1 = clip.y + clip.height;
    for (auto [p, uv] : {std::pair{a, uvA}, std::pair{b, uvB}, std::pair{c, uvC}})
        _vertices.push_back(UiVertex{p.x, p.y, uv.x, uv.y, r, g, bl, al, x0, y0, x1, y1});
}

void UiBatch::AddQuad(Rect screen, Rect uv, Color color, Rect clip) {
    const Vector2 bl(screen.x, screen.y), br(screen.x + screen.width, screen.y);
    const Vector2 tl(screen.x, screen.y + screen.height),
        tr(screen.x + screen.width, screen.y + screen.height);
    const Vector2 uvTl(uv.x, uv.y), uvTr(uv.x + uv.width, uv.y);
    const Vector2 uvBl(uv.x, uv.y + uv.height), uvBr(uv.x + uv.width, uv.y + uv.height);
    // Both halves run counterclockwise for positive sizes and share the diagonal from bl to tr.
    AddTriangle(bl, br, tr, uvBl, uvBr, uvTr, color, clip);
    AddTriangle(bl, tr, tl, uvBl, uvTr, uvTl, color, clip);
}

}  // namespace engine::render
