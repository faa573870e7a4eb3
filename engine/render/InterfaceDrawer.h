#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {
class Font;
class Image;
class RectTransform;
class Text;
class UiSystem;
struct ScreenSpace;
}  // namespace engine::ui

namespace engine::render {

// Turns the interface into triangles over one atlas: canvases in sort order, each element
// before its children and children in hierarchy order, as the pointer router sees them from
// the other end. Text is drawn glyph by glyph from the label's own layout, so what is drawn
// is what the hit tests measure; group opacity goes into the vertex colours and rect masks into
// the vertices' clip rectangles.
class InterfaceDrawer {
public:
    explicit InterfaceDrawer(TextureAtlas& atlas) : _atlas(atlas) {}

    // The font of world labels and of interface labels that have no font of their own.
    void SetFallbackFont(std::shared_ptr<ui::Font> font) { _fallbackFont = std::move(font); }

    void DrawCanvases(const ui::UiSystem& system, UiBatch& batch);
    // A line of text in the fallback font centred on (or starting or ending at) a screen point,
    // `pixelSize` high.
    void DrawLabel(const std::string& text, Vector2 screenPoint, float pixelSize, Color color,
                   ui::TextAlignment alignment, UiBatch& batch);

private:
    void DrawElement(const ui::RectTransform& element, const ui::ScreenSpace& space, Rect clip,
                     UiBatch& batch);
    void DrawImage(const ui::Image& image, const ui::ScreenSpace& space, Color color, Rect clip,
                   UiBatch& batch);
    // A piece of a sliced or tiled image along one axis: its screen span and the span of the
    // sprite it shows, as fractions of the sprite from its left or bottom edge.
    struct Span {
        float From = 0, To = 0;
        float SpriteFrom = 0, SpriteTo = 1;
    };
    // The pieces along one axis: the borders (sprite texels, canvas units on screen, shrunk
    // together when the image is smaller than both), then the middle stretched or, tiled,
    // repeated at its own size with the last copy cut.
    static void AxisSpans(float from, float length, float texels, float lowBorder, float highBorder,
                          float scale, bool tiled, std::vector<Span>& spans);
    // A sliced or tiled image: its corners at their size, its middle stretched or repeated.
    void DrawPieces(const ui::Image& image, const ui::ScreenSpace& space, Rect rect, Rect uv, Color color,
                    Rect clip, UiBatch& batch);
    // A label's outline: its width in ems (none at 0) and its colour.
    struct Outline {
        float Width = 0.0f;
        engine::Color Color = engine::Color::Black;
    };
    void DrawLayout(const ui::TextLayout& layout, const ui::RichTextDocument& document,
                    const std::shared_ptr<ui::Font>& font, const ui::ScreenSpace& space, Color color,
                    Outline outline, Rect clip, UiBatch& batch);

    TextureAtlas& _atlas;
    std::shared_ptr<ui::Font> _fallbackFont;
    std::vector<std::uint32_t> _codePoints;  // scratch
    std::vector<Span> _columns, _rows;       // scratch
};

}  // namespace engine::render
