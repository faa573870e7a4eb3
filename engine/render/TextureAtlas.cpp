/*
 * Packs sprites and rendered glyphs into one square RGBA image and hands out their UV rectangles.
 * A request is looked up in its cache first; on a miss, Allocate finds room, Blit copies the
 * pixels and UvOf gives the rectangle to remember. When room runs out, Reset empties the image and
 * the caches together, so rectangles handed out earlier no longer match their pictures. Changed
 * rows gather in one span until TakeDirtyRows collects it.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Sprite.h"

namespace engine::render {

// The minimum of 16 leaves room for the white block, whose allocation Reset uses unchecked. Reset
// counts itself, so the count goes back to 0 after this first call.
TextureAtlas::TextureAtlas(int size) : _size(std::max(size, 16)) {
    _pixels.assign(static_cast<std::size_t>(_size) * _size * 4, 0);
    Reset();
    _resets = 0;
}

void TextureAtlas::Reset() {
    std::fill(_pixels.begin(), _pixels.end(), std::uint8_t{0});
    _shelfX = _shelfY = _shelfHeight = 0;
    _sprites.clear();
    _glyphs.clear();
    _fonts.clear();
    ++_resets;
    // A 4x4 white block: sampling its centre stays white under linear filtering.
    auto at = Allocate(4, 4);
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    Blit(at->first, at->second, 4, 4, white.data(), 16);
    _white = UvOf(at->first + 1, at->second + 1, 2, 2);
    // Blit marked only the white block's rows, but the fill above changed the whole image.
    _dirtyLow = 0;
    _dirtyHigh = _size;
}

std::optional<std::pair<int, int>> TextureAtlas::Allocate(int width, int height) {
    // One spare texel to the right and one after the last row keep linear filtering from mixing
    // neighbours. At size 16, 4x4 blocks take 5 texels each and land at x 0, 5 and 10; the fourth
    // would end at 20, so it opens a new shelf at y 5.
    const int w = width + 1, h = height + 1;
    if (w > _size || h > _size) return std::nullopt;
    if (_shelfX + w > _size) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + h > _size) return std::nullopt;
    const std::pair<int, int> at{_shelfX, _shelfY};
    _shelfX += w;
    _shelfHeight = std::max(_shelfHeight, h);
    return at;
}

// `stride` is in bytes. Nothing is clipped, so the target must be a rectangle from Allocate.
void TextureAtlas::Blit(int x, int y, int width, int height, const std::uint8_t* rgba, int stride) {
    for (int row = 0; row < height; ++row)
        std::memcpy(&_pixels[(static_cast<std::size_t>(y + row) * _size + x) * 4],
                    rgba + static_cast<std::size_t>(row) * stride, static_cast<std::size_t>(width) * 4);
    if (_dirtyHigh <= _dirtyLow) {
        _dirtyLow = y;
        _dirtyHigh = y + height;
    } else {
        // The span is a union: rows 5 to 9 and 20 to 24 become 5 to 24, with the untouched rows
        // between included.
        _dirtyLow = std::min(_dirtyLow, y);
        _dirtyHigh = std::max(_dirtyHigh, y + height);
    }
}

Rect TextureAtlas::UvOf(int x, int y, int width, int height) const {
    const float scale = 1.0f / static_cast<float>(_size);
    return Rect(static_cast<float>(x) * scale, static_cast<float>(y) * scale,
                static_cast<float>(width) * scale, static_cast<float>(height) * scale);
}

std::optional<Rect> TextureAtlas::Sprite(const std::shared_ptr<ui::Texture2D>& texture) {
    if (!texture || texture->Width <= 0 || texture->Height <= 0 ||
        texture->Pixels.size() < static_cast<std::size_t>(texture->Width) * texture->Height * 4)
        return std::nullopt;
    // Found by address alone, so pixels edited after the first call are not copied again until a
    // Reset.
    if (auto found = _sprites.find(texture.get()); found != _sprites.end()) return found->second.second;
    auto at = Allocate(texture->Width, texture->Height);
    if (!at) {
        if (texture->Width + 1 > _size || texture->Height + 1 > _size) return std::nullopt;
        Reset();
        at = Allocate(texture->Width, texture->Height);
    }
    Blit(at->first, at->second, texture->Width, texture->Height, texture->Pixels.data(), texture->Width * 4);
    const Rect uv = UvOf(at->first, at->second, texture->Width, texture->Height);
    _sprites.emplace(texture.get(), std::make_pair(texture, uv));
    return uv;
}

std::optional<TextureAtlas::GlyphEntry> TextureAtlas::Glyph(const std::shared_ptr<ui::Font>& font,
                                                            std::uint32_t glyph, float pixelSize, int subX,
                                                            int subY, float outline) {
    // Sizes are keyed in 1/64 pixel steps, so 12.5 becomes 800 and nearly equal sizes share one
    // entry. Rendering uses the rounded size too, so the picture matches its key.
    const long size = std::lround(pixelSize * 64.0f);
    if (!font || !(size > 0) || size > 64L * 4096) return std::nullopt;
    subX = std::clamp(subX, 0, SUBPIXELS - 1);
    subY = std::clamp(subY, 0, SUBPIXELS - 1);
    const long stroke = outline > 0.0f ? std::min(std::lround(outline * 64.0f), 64L * 256) : 0L;
    const GlyphKey key{font.get(), glyph, size, subX, subY, stroke};
    if (auto found = _glyphs.find(key); found != _glyphs.end()) return found->second;
    const ui::FontFace* face = font->Face();
    if (!face) return std::nullopt;
    constexpr float STEP = 1.0f / static_cast<float>(SUBPIXELS);
    const ui::FontFace::Bitmap bitmap =
        face->Render(glyph, static_cast<float>(size) / 64.0f, static_cast<float>(subX) * STEP,
                     static_cast<float>(subY) * STEP, static_cast<float>(stroke) / 64.0f);
    std::optional<GlyphEntry> entry;
    if (bitmap.Width > 0 && bitmap.Height > 0) {
        auto at = Allocate(bitmap.Width, bitmap.Height);
        if (!at) {
            Reset();
            at = Allocate(bitmap.Width, bitmap.Height);
            if (!at) return std::nullopt;
        }
        // White texels whose alpha is the coverage: the vertex colour tints them.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(bitmap.Width) * bitmap.Height * 4, 255);
        // Bounded by both buffers, so a coverage array of another length is not overrun.
        for (std::size_t i = 0; i < bitmap.Pixels.size() && i * 4 + 3 < rgba.size(); ++i)
            rgba[i * 4 + 3] = bitmap.Pixels[i];
        Blit(at->first, at->second, bitmap.Width, bitmap.Height, rgba.data(), bitmap.Width * 4);
        entry = GlyphEntry{UvOf(at->first, at->second, bitmap.Width, bitmap.Height), bitmap.Left, bitmap.Top,
                           bitmap.Width, bitmap.Height};
    }
    // Glyph keys hold only the font's raw address, so the font is kept beside them. Both maps are
    // filled after Allocate, since a Reset on the way would clear them.
    _fonts.emplace(font.get(), font);
    // An empty bitmap is stored as an empty entry, so a blank glyph is not rendered again at each
    // request.
    _glyphs.emplace(key, entry);
    return entry;
}

std::optional<std::pair<int, int>> TextureAtlas::TakeDirtyRows() {
    if (_dirtyHigh <= _dirtyLow) return std::nullopt;
    // First row and row count: a span of 5 to 24 gives 5 and 19. It is then cleared, so the caller
    // must use it now.
    std::pair<int, int> rows{_dirtyLow, _dirtyHigh - _dirtyLow};
    _dirtyLow = _dirtyHigh = 0;
    return rows;
}

}  // namespace engine::render
