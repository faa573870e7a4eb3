/*
 * Turns the tree of interface elements, and loose labels, into textured quads and triangles in one
 * batch, in painter's order. No GL is called here: colour, clip rectangle and atlas coordinates go
 * into the batch with each shape. The screen has y up and the atlas v down, so the sprite mappings
 * flip the vertical axis. Asking the atlas for a sprite or glyph can make its page start over,
 * which voids coordinates already in the batch; the caller must then build the batch again.
 */
#include "engine/render/InterfaceDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/FontMaterial.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace engine::render {
namespace {

// Gives the same area with positive sizes, which the clipping and the spans count on: x 10 with
// width -4 becomes x 6 with width 4.
Rect Normalized(Rect r) {
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

// Rectangles that do not meet give an empty one, not a negative one: 0..2 and 5..8 give 5..5.
// Masks nested deeper then keep it empty.
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Color Multiply(Color a, Color b) {
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// The texture coordinate of a point of the rectangle, for a sprite spread over it.
Vector2 UvAt(Rect rect, Rect uv, Vector2 point) {
    const float fx = rect.width > 0 ? (point.x - rect.x) / rect.width : 0.0f;
    const float fy = rect.height > 0 ? (point.y - rect.y) / rect.height : 0.0f;
    // The top of the rectangle, fy = 1, takes uv.y itself and the bottom takes uv.y + uv.height,
    // because v runs down.
    return Vector2(uv.x + fx * uv.width, uv.y + (1.0f - fy) * uv.height);
}

// Where a ray from inside the rectangle leaves it.
Vector2 RayToEdge(Rect rect, Vector2 from, float angle) {
    // The nearest edge ahead decides: in a rectangle 4 by 2, from its centre at angle 0, t is 2.
    // An axis the ray hardly moves along is left out, which avoids dividing by almost zero.
    const Vector2 direction(std::cos(angle), std::sin(angle));
    float t = 1e9f;
    if (direction.x > 1e-6f) t = std::min(t, (rect.XMax() - from.x) / direction.x);
    if (direction.x < -1e-6f) t = std::min(t, (rect.XMin() - from.x) / direction.x);
    if (direction.y > 1e-6f) t = std::min(t, (rect.YMax() - from.y) / direction.y);
    if (direction.y < -1e-6f) t = std::min(t, (rect.YMin() - from.y) / direction.y);
    return from + direction * std::max(t, 0.0f);
}

// A radial fill: a fan around `center` from `start` through `sweep` radians (negative:
// clockwise), cut by the rectangle.
void AddFan(UiBatch& batch, Rect rect, Rect uv, Vector2 center, float start, float sweep, Color color,
            Rect clip) {
    // Steps are at most five degrees, so a sweep of 12 degrees takes 3 of 4 degrees each. Each
    // angle is worked out from the start, so rounding does not add up along the fan.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (5.0f * Mathf::Deg2Rad))));
    Vector2 previous = RayToEdge(rect, center, start);
    for (int i = 1; i <= steps; ++i) {
        const Vector2 next =
            RayToEdge(rect, center, start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        batch.AddTriangle(center, previous, next, UvAt(rect, uv, center), UvAt(rect, uv, previous),
                          UvAt(rect, uv, next), color, clip);
        previous = next;
    }
}

}  // namespace

void InterfaceDrawer::DrawCanvases(const ui::UiSystem& system, UiBatch& batch) {
    for (const ui::Canvas* canvas : system.RootCanvasesInDrawOrder())
        if (const ui::RectTransform* root = ui::RectOf(canvas->GetGameObject()))
            DrawElement(*root, canvas->RootSpace(), UiBatch::NO_CLIP, batch);
}

// Draws the element's own graphic, then its children over it. The element's mask narrows the clip
// only after its graphic is drawn, so it cuts the children and not the graphic. The clip is passed
// by value, so siblings are unaffected. A hidden or fully transparent graphic does not stop the
// children, but an inactive child drops its whole subtree.
void InterfaceDrawer::DrawElement(const ui::RectTransform& element, const ui::ScreenSpace& space, Rect clip,
                                  UiBatch& batch) {
    if (const ui::Graphic* graphic = element.GetGraphic(); graphic && graphic->IsActiveAndEnabled()) {
        Color color = graphic->Color;
        color.a = graphic->EffectiveAlpha();
        if (color.a > 0.0f) {
            if (const auto* image = dynamic_cast<const ui::Image*>(graphic))
                DrawImage(*image, space, color, clip, batch);
            else if (const auto* text = dynamic_cast<const ui::Text*>(graphic)) {
                Outline outline;
                if (const ui::FontMaterial* material = text->EffectiveMaterial()) {
                    color = Multiply(color, material->FaceColor);
                    outline = {material->OutlineWidth, material->OutlineColor};
                }
                DrawLayout(text->Layout(), text->Document(), text->Font, space, color, outline, clip, batch);
            }
        }
    }
    if (const ui::RectMask* mask = element.GetMask(); mask && mask->IsActiveAndEnabled())
        clip = Intersect(clip, Normalized(space.ScreenRect()));
    for (const ui::RectTransform::Child& child : element.ChildRects())
        if (child.Rect && child.Rect->IsActiveAndEnabled())
            DrawElement(*child.Rect, child.Rect->ChildSpace(space), clip, batch);
}

// Without a sprite, or when the atlas cannot place its texture, the white texel stands in and the
// image is a plain area of its colour. Sliced and tiled images without a sprite become one
// stretched quad.
void InterfaceDrawer::DrawImage(const ui::Image& image, const ui::ScreenSpace& space, Color color, Rect clip,
                                UiBatch& batch) {
    Rect rect = Normalized(space.ScreenRect());
    Rect uv = _atlas.WhiteTexel();
    if (image.Sprite)
        if (auto texture = image.Sprite->Texture())
            if (auto placed = _atlas.Sprite(texture)) {
                // The sprite's part of its texture (y up from the bottom row) in the atlas (v down).
                const Rect part = image.Sprite->TextureRect();
                const float w = static_cast<float>(texture->Width), h = static_cast<float>(texture->Height);
                // With a texture 64 high, a part at y 0 and 16 high starts at 1 - 16 / 64 = 0.75
                // of the placed height, near the bottom of the atlas picture.
                uv = Rect(placed->x + placed->width * part.x / w,
                          placed->y + placed->height * (1.0f - (part.y + part.height) / h),
                          placed->width * part.width / w, placed->height * part.height / h);
            }
    if ((image.Type == ui::ImageType::Sliced || image.Type == ui::ImageType::Tiled) && image.Sprite &&
        image.Sprite->Texture())
        return DrawPieces(image, space, rect, uv, color, clip, batch);
    if (image.Type != ui::ImageType::Filled) return batch.AddQuad(rect, uv, color, clip);

    const float fill = image.DrawnFill();
    if (fill <= 0.0f) return;
    const bool far = image.FillOrigin == 1;
    switch (image.FillMethod) {
        case ui::FillMethod::Horizontal: {
            // Rectangle and sprite are cut by the same share, so the sprite is uncovered, not
            // squeezed. A quarter fill of width 100 from the far side moves x by 75 and leaves 25.
            const float width = rect.width * fill, uvWidth = uv.width * fill;
            if (far) {
                rect.x += rect.width - width;
                uv.x += uv.width - uvWidth;
            }
            rect.width = width;
            uv.width = uvWidth;
            return batch.AddQuad(rect, uv, color, clip);
        }
        case ui::FillMethod::Vertical: {
            // Filling from the bottom keeps the sprite's lower part, which has the larger v, so
            // there uv.y moves; filling from the top moves the rectangle instead.
            const float height = rect.height * fill, uvHeight = uv.height * fill;
            if (far)
                rect.y += rect.height - height;
            else
                uv.y += uv.height - uvHeight;
            rect.height = height;
            uv.height = uvHeight;
            return batch.AddQuad(rect, uv, color, clip);
        }
        default:
            break;
    }
    // Radial fills: the centre, the direction the fill starts from and the angle it covers.
    const float quarter = Mathf::PI * 0.5f;
    // Wraps any origin into 0 to 3 for the tables below; -1 becomes 3.
    const int origin = ((image.FillOrigin % 4) + 4) % 4;
    const float direction = image.FillClockwise ? -1.0f : 1.0f;
    Vector2 center = rect.Center();
    float start = 0.0f, range = 2.0f * Mathf::PI;
    if (image.FillMethod == ui::FillMethod::Radial360) {
        // Bottom, right, top, left.
        static constexpr float STARTS[] = {-1.0f, 0.0f, 1.0f, 2.0f};
        start = STARTS[origin] * quarter;
    } else if (image.FillMethod == ui::FillMethod::Radial180) {
        // From the middle of the bottom, left, top or right edge, across the half facing in.
        static constexpr Vector2 CENTERS[] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        static constexpr float FACING[] = {1.0f, 0.0f, -1.0f, 2.0f};
        center = Vector2(rect.x + rect.width * CENTERS[origin].x, rect.y + rect.height * CENTERS[origin].y);
        range = Mathf::PI;
        // FACING is the middle of the half, in quarter turns, and the fill starts a quarter before
        // it. From the bottom edge clockwise: 90 + 90 = 180 degrees, sweeping through up to 0. The
        // corner fills below do the same with half a quarter.
        start = FACING[origin] * quarter - direction * quarter;
    } else {
        // From the bottom-left, top-left, top-right or bottom-right corner.
        static constexpr Vector2 CENTERS[] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
        static constexpr float FACING[] = {0.5f, -0.5f, -1.5f, 1.5f};
        center = Vector2(rect.x + rect.width * CENTERS[origin].x, rect.y + rect.height * CENTERS[origin].y);
        range = quarter;
        start = FACING[origin] * quarter - direction * quarter * 0.5f;
    }
    AddFan(batch, rect, uv, center, start, direction * range * fill, color, clip);
}

// Cuts one axis of a sliced or tiled image into spans that join without gaps, each with its share
// of the sprite from 0 to 1. With length 95, 30 texels, borders of 10 and scale 1, the ends take
// 10 each and the middle runs from 10 to 85.
void InterfaceDrawer::AxisSpans(float from, float length, float texels, float lowBorder, float highBorder,
                                float scale, bool tiled, std::vector<Span>& spans) {
    spans.clear();
    // Written as negations so that NaN also ends here, with one span that holds the whole sprite.
    if (!(texels > 0.0f) || !(length > 0.0f)) {
        spans.push_back({from, from + std::max(length, 0.0f), 0.0f, 1.0f});
        return;
    }
    // The low border is served first and the high one gets what is left, so they cannot overlap: 8
    // and 8 on 10 texels become 8 and 2.
    lowBorder = std::clamp(lowBorder, 0.0f, texels);
    highBorder = std::clamp(highBorder, 0.0f, texels - lowBorder);
    float low = lowBorder * scale, high = highBorder * scale;
    if (low + high > length) {
        // Borders too large for the rectangle shrink together: 10 and 10 in a length of 10 become
        // 5 and 5, still showing their full share of the sprite.
        const float shrink = length / (low + high);
        low *= shrink;
        high *= shrink;
    }
    const float middleFrom = lowBorder / texels, middleTo = 1.0f - highBorder / texels;
    if (low > 0.0f) spans.push_back({from, from + low, 0.0f, middleFrom});
    const float start = from + low, end = from + length - high;
    const float tile = (texels - lowBorder - highBorder) * scale;
    if (end > start) {
        // Borders that use up the whole sprite make the tile 0, and the loop below would never
        // advance; anything under half a pixel is stretched instead.
        if (!tiled || !(tile >= 0.5f)) {
            spans.push_back({start, end, middleFrom, middleTo});
        } else {
            // Far more copies than a screen holds means a broken size: stretch instead.
            if ((end - start) / tile > 4096.0f)
                spans.push_back({start, end, middleFrom, middleTo});
            else
                for (float at = start; at < end; at += tile) {
                    // The last copy is cut, not squeezed: tiles of 10 over a middle of 75 give
                    // seven whole ones and one 5 wide that shows half of the middle.
                    const float to = std::min(at + tile, end);
                    spans.push_back(
                        {at, to, middleFrom, middleFrom + (middleTo - middleFrom) * (to - at) / tile});
                }
        }
    }
    if (high > 0.0f) spans.push_back({from + length - high, from + length, middleTo, 1.0f});
}

// Draws a quad where each row span crosses each column span, up to nine when stretched. The caller
// has checked that the sprite and its texture exist. Borders are in texels, and the element's
// scale, without its sign, turns them into screen pixels.
void InterfaceDrawer::DrawPieces(const ui::Image& image, const ui::ScreenSpace& space, Rect rect, Rect uv,
                                 Color color, Rect clip, UiBatch& batch) {
    const Rect part = image.Sprite->TextureRect();
    const ui::SpriteBorder& border = image.Sprite->Border;
    const bool tiled = image.Type == ui::ImageType::Tiled;
    AxisSpans(rect.x, rect.width, part.width, border.Left, border.Right, std::abs(space.Scale.x), tiled,
              _columns);
    AxisSpans(rect.y, rect.height, part.height, border.Bottom, border.Top, std::abs(space.Scale.y), tiled,
              _rows);
    for (const Span& row : _rows)
        for (const Span& column : _columns)
            batch.AddQuad(Rect::MinMaxRect(column.From, row.From, column.To, row.To),
                          Rect(uv.x + column.SpriteFrom * uv.width, uv.y + (1.0f - row.SpriteTo) * uv.height,
                               (column.SpriteTo - column.SpriteFrom) * uv.width,
                               (row.SpriteTo - row.SpriteFrom) * uv.height),
                          color, clip);
}

void InterfaceDrawer::DrawLayout(const ui::TextLayout& layout, const ui::RichTextDocument& document,
                                 const std::shared_ptr<ui::Font>& font, const ui::ScreenSpace& space,
                                 Color color, Outline outline, Rect clip, UiBatch& batch) {
    // A label without a loaded font is laid out on fallback metrics; its characters are drawn
    // in the fallback font at those same places, each looked up by its code point.
    const bool ownFont = font && font->IsLoaded();
    const std::shared_ptr<ui::Font>& drawn = ownFont ? font : _fallbackFont;
    if (!drawn || !drawn->IsLoaded()) return;
    if (!ownFont) {
        _codePoints.clear();
        ui::DecodeUtf8(document.PlainText, _codePoints);
    }
    // The outlines go first, all of them, so no letter's outline covers its neighbour's face.
    const float scale = std::abs(space.Scale.y);
    // The glyphs are walked twice, for the outlines and then for the faces; the first walk is
    // skipped when the outline has no width or is fully transparent.
    for (const bool stroke : {true, false}) {
        if (stroke && !(outline.Width > 0.0f && outline.Color.a > 0.0f)) continue;
        for (const ui::LaidGlyph& glyph : layout.Glyphs) {
            std::uint32_t index = glyph.Glyph;
            if (!ownFont) {
                // Character counts code points of the plain text; a glyph that points outside it
                // has nothing to look up.
                if (glyph.Character < 0 || glyph.Character >= static_cast<int>(_codePoints.size())) continue;
                const char32_t character = _codePoints[static_cast<std::size_t>(glyph.Character)];
                const auto& shaped = drawn->Face()->Shape(std::u32string_view(&character, 1), false);
                if (shaped.empty()) continue;
                index = shaped.front().Index;
            }
            // The rasteriser works on whole pixels: the pen's whole pixel places the bitmap and its
            // fraction, to an eighth of a pixel, moves the outline inside it.
            const Vector2 pen = space.ToScreen(glyph.Pen);
            const float size = glyph.Size * scale;
            const float wholeX = std::floor(pen.x), wholeY = std::floor(pen.y);
            // Rounding can reach a whole pixel, which is carried over: a pen at 10.95 gives 0.95 *
            // 8 = 7.6, so 8, and becomes pixel 11 with fraction 0. A pen at 10.3 stays at pixel 10
            // with fraction 2.
            int subX = static_cast<int>(std::lround((pen.x - wholeX) * TextureAtlas::SUBPIXELS));
            int subY = static_cast<int>(std::lround((pen.y - wholeY) * TextureAtlas::SUBPIXELS));
            const float left0 = wholeX + static_cast<float>(subX / TextureAtlas::SUBPIXELS);
            const float top0 = wholeY + static_cast<float>(subY / TextureAtlas::SUBPIXELS);
            subX %= TextureAtlas::SUBPIXELS;
            subY %= TextureAtlas::SUBPIXELS;
            // The outline width is a share of the glyph's size, so it grows with the text: 0.1 at
            // size 40 is 4 pixels.
            const auto entry =
                _atlas.Glyph(drawn, index, size, subX, subY, stroke ? outline.Width * size : 0.0f);
            if (!entry) continue;
            Color tint = color;
            // The colour of an outline or of a run replaces the label's, but its alpha is
            // multiplied by the label's, so that fading the label fades all its parts.
            if (stroke)
                tint = Color(outline.Color.r, outline.Color.g, outline.Color.b, outline.Color.a * color.a);
            else if (glyph.Run >= 0 && glyph.Run < static_cast<int>(document.Runs.size()))
                if (const auto& runColor = document.Runs[static_cast<std::size_t>(glyph.Run)].Color)
                    tint = Color(runColor->r, runColor->g, runColor->b, runColor->a * color.a);
            const float left = left0 + static_cast<float>(entry->Left);
            const float top = top0 + static_cast<float>(entry->Top);
            // Top is the bitmap's upper edge, and y runs up, so the quad's origin lies one bitmap
            // height below it.
            batch.AddQuad(Rect(left, top - static_cast<float>(entry->Height),
                               static_cast<float>(entry->Width), static_cast<float>(entry->Height)),
                          entry->Uv, tint, clip);
        }
    }
}

// Draws one line of plain text at a screen point, unclipped. The text is escaped before parsing,
// so markup in it is shown as written. A size under one pixel, or NaN, draws nothing.
void InterfaceDrawer::DrawLabel(const std::string& text, Vector2 screenPoint, float pixelSize, Color color,
                                ui::TextAlignment alignment, UiBatch& batch) {
    if (text.empty() || !(pixelSize >= 1.0f)) return;
    const ui::RichTextDocument document = ui::RichText::Parse(ui::RichText::Escape(text), pixelSize);
    constexpr float WIDE = 1e5f;
    ui::TextLayoutSettings settings;
    settings.WordWrap = false;
    settings.Alignment = alignment;
    // The area is made far wider than a label and set so that its aligned edge or centre is at 0,
    // the label's point: centred text gets -50000 to 50000, right-aligned text -100000 to 0.
    const float left = alignment == ui::TextAlignment::Left    ? 0.0f
                       : alignment == ui::TextAlignment::Right ? -WIDE
                                                               : -WIDE * 0.5f;
    settings.Area = Rect(left, -pixelSize, WIDE, 2.0f * pixelSize);
    const ui::TextLayout layout = ui::TextLayoutEngine::LayOut(document, _fallbackFont.get(), settings);
    ui::ScreenSpace space;
    space.Origin = screenPoint;
    space.Local = settings.Area;
    DrawLayout(layout, document, _fallbackFont, space, color, Outline{}, UiBatch::NO_CLIP, batch);
}

}  // namespace engine::render
