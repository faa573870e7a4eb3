#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/math/Rect.h"

namespace engine::ui {
class Font;
class Texture2D;
}  // namespace engine::ui

namespace engine::render {

// One RGBA texture that holds every sprite and glyph the interface draws, so the whole
// interface goes out in one draw call. Sprites are copied in once, glyphs rendered once per
// pixel size. Rows are stored top first; texture coordinates have v = 0 at the top row. When
// the page is full it starts over, and what the next frame asks for is added again.
class TextureAtlas {
public:
    static constexpr int DEFAULT_SIZE = 2048;

    explicit TextureAtlas(int size = DEFAULT_SIZE);

    int Size() const { return _size; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

    // A white texel, for untextured shapes.
    Rect WhiteTexel() const { return _white; }
    // The sprite's texture in texture coordinates; none for an empty texture or one larger
    // than the page.
    std::optional<Rect> Sprite(const std::shared_ptr<ui::Texture2D>& texture);
    // A glyph's coverage at a pixel size (kept to 1/64 px), its outline moved right and up by
    // `subX` and `subY` SUBPIXELS of a pixel, with its offset from the pen's whole pixel to its
    // top left corner (y up) and size in pixels. With `outline` > 0 (pixels, kept to 1/64) it
    // is the glyph's stroke that wide. None for a glyph with no pixels.
    static constexpr int SUBPIXELS = 8;
    struct GlyphEntry {
        Rect Uv;
        int Left = 0, Top = 0, Width = 0, Height = 0;
    };
    std::optional<GlyphEntry> Glyph(const std::shared_ptr<ui::Font>& font, std::uint32_t glyph,
                                    float pixelSize, int subX = 0, int subY = 0, float outline = 0.0f);

    // The rows changed since the last TakeDirtyRows (first row, row count); none when clean.
    std::optional<std::pair<int, int>> TakeDirtyRows();
    // How often the page ran full and was started over.
    int Resets() const { return _resets; }

private:
    // Room for w by h texels (with a one-texel gap), or none when the page is full.
    std::optional<std::pair<int, int>> Allocate(int width, int height);
    void Blit(int x, int y, int width, int height, const std::uint8_t* rgba, int stride);
    Rect UvOf(int x, int y, int width, int height) const;
    void Reset();

    int _size;
    std::vector<std::uint8_t> _pixels;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    int _dirtyLow = 0, _dirtyHigh = 0;
    int _resets = 0;
    Rect _white;
    // The shared pointers keep what a key's address names alive, so an address is never reused.
    std::map<const ui::Texture2D*, std::pair<std::shared_ptr<ui::Texture2D>, Rect>> _sprites;
    std::map<const ui::Font*, std::shared_ptr<ui::Font>> _fonts;
    // Font, glyph, size in 1/64 px, sub-pixel shifts, outline in 1/64 px.
    using GlyphKey = std::tuple<const ui::Font*, std::uint32_t, long, int, int, long>;
    std::map<GlyphKey, std::optional<GlyphEntry>> _glyphs;
};

}  // namespace engine::render
