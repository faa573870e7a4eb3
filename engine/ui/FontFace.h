#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct hb_font_t;
struct hb_buffer_t;

namespace engine::ui {

namespace internal {
class PairwiseShaper;
}

// An opened font file: a FreeType face and the HarfBuzz font shaping with it, at the font's
// own units (scale = units per em, no hinting), so shaped advances scale linearly with size.
class FontFace {
public:
    // None, with the reason in `error`, when the file cannot be opened as a font.
    static std::unique_ptr<FontFace> Open(const std::filesystem::path& file, int faceIndex,
                                          std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Family() const { return _family; }
    int UnitsPerEm() const { return _unitsPerEm; }
    // In ems.
    float Ascender() const { return _ascender; }
    float Descender() const { return _descender; }  // negative below the baseline
    float LineHeight() const { return _lineHeight; }
    bool HasGlyph(std::uint32_t codePoint) const;

    // An 8-bit coverage bitmap of a glyph at a pixel size, for a renderer, unhinted so that it
    // keeps the shaped outline's proportions. `shiftX`/`shiftY` (pixels, under one) move the
    // outline off the pixel grid, for pens between pixels; with `outline` > 0 the bitmap is the
    // glyph grown by that many pixels all round, the stroke drawn beneath its face.
    struct Bitmap {
        int Width = 0, Height = 0;
        int Left = 0, Top = 0;  // from the pen position to the bitmap's top left, y up
        std::vector<std::uint8_t> Pixels;
    };
    Bitmap Render(std::uint32_t glyph, float pixelSize, float shiftX = 0.0f, float shiftY = 0.0f,
                  float outline = 0.0f) const;

    // One glyph of shaped text, in font units; Cluster is the index of the first character of
    // the text it stands for.
    struct ShapedGlyph {
        std::uint32_t Index = 0;
        std::uint32_t Cluster = 0;
        std::int32_t Advance = 0;
        std::int32_t OffsetX = 0;
        std::int32_t OffsetY = 0;
    };
    // The text shaped (HarfBuzz) in one direction, glyphs in visual order. Short texts (words)
    // are kept, so a paragraph's repeated words are shaped once.
    const std::vector<ShapedGlyph>& Shape(std::u32string_view text, bool rightToLeft) const;
    // A word's kept shape, or none.
    const std::vector<ShapedGlyph>* Kept(std::u32string_view word, bool rightToLeft) const;
    // Keeps a word's shape cut from a longer text shaped at once (clusters from the word's start).
    void Keep(std::u32string_view word, bool rightToLeft, const std::vector<ShapedGlyph>& glyphs) const;
    // A left-to-right word's glyphs as Shape gives them, without running HarfBuzz on it, where
    // the font shows that only kerning by pairs moves its glyphs; false when the word needs
    // HarfBuzz (`glyphs` then holds nothing of use).
    bool ShapePairwise(std::u32string_view word, std::vector<ShapedGlyph>& glyphs) const;
    hb_font_t* Shaper() const { return _hbFont; }

private:
    FontFace() = default;
    void* _ftFace = nullptr;  // FT_Face
    hb_buffer_t* _buffer = nullptr;
    mutable std::unordered_map<std::u32string, std::vector<ShapedGlyph>> _shapes;
    mutable std::vector<ShapedGlyph> _scratch;
    mutable std::u32string _key;
    mutable std::unique_ptr<internal::PairwiseShaper> _pairwise;
    hb_font_t* _hbFont = nullptr;
    std::string _family;
    int _unitsPerEm = 1000;
    float _ascender = 0.8f;
    float _descender = -0.2f;
    float _lineHeight = 1.2f;
};

}  // namespace engine::ui
