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
    void DrawLayout(const ui::TextLayout& layout, const ui::RichTextDocument& document,
                    const std::shared_ptr<ui::Font>& font, const ui::ScreenSpace& space, Color color,
                    Rect clip, UiBatch& batch);

    TextureAtlas& _atlas;
    std::shared_ptr<ui::Font> _fallbackFont;
    std::vector<std::uint32_t> _codePoints;  // scratch
};

}  // namespace engine::render
