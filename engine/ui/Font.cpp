#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb-ft.h>
#include <hb.h>

#include <cmath>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "engine/log/Log.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/internal/PairwiseShaper.h"

namespace engine::ui {
namespace {

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::filesystem::path& file, int faceIndex,
                                         std::string& error) {
    FT_Library library = Library();
    if (!library) {
        error = "FreeType did not start";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (const FT_Error code = FT_New_Face(library, file.c_str(), faceIndex, &face); code != 0 || !face) {
        error = "not a font file FreeType reads (error " + std::to_string(code) + ")";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        error = "not a scalable font";
        return nullptr;
    }
    std::unique_ptr<FontFace> opened(new FontFace());
    opened->_ftFace = face;
    opened->_family = face->family_name ? face->family_name : "";
    opened->_unitsPerEm = face->units_per_EM;
    const float em = static_cast<float>(face->units_per_EM);
    opened->_ascender = static_cast<float>(face->ascender) / em;
    opened->_descender = static_cast<float>(face->descender) / em;
    opened->_lineHeight = static_cast<float>(face->height) / em;
    if (opened->_lineHeight <= 0.0f) opened->_lineHeight = opened->_ascender - opened->_descender;
    // Shaping in font units with HarfBuzz's own OpenType functions over the FreeType face's
    // tables: hb-ft's would follow a FreeType size, which only rendering sets.
    hb_face_t* shapingFace = hb_ft_face_create_referenced(face);
    opened->_hbFont = hb_font_create(shapingFace);
    hb_face_destroy(shapingFace);
    opened->_buffer = hb_buffer_create();
    hb_font_set_scale(opened->_hbFont, face->units_per_EM, face->units_per_EM);
    return opened;
}

FontFace::~FontFace() {
    _pairwise.reset();
    if (_buffer) hb_buffer_destroy(_buffer);
    if (_hbFont) hb_font_destroy(_hbFont);
    if (_ftFace) FT_Done_Face(static_cast<FT_Face>(_ftFace));
}

namespace {
// Words are short and repeat; longer stretches (ideographs) are shaped every time.
constexpr std::size_t MAX_KEPT_LENGTH = 48;
constexpr std::size_t MAX_KEPT_SHAPES = 20000;
}  // namespace

const std::vector<FontFace::ShapedGlyph>* FontFace::Kept(std::u32string_view word, bool rightToLeft) const {
    if (word.size() > MAX_KEPT_LENGTH) return nullptr;
    _key.assign(word);
    _key.push_back(rightToLeft ? U'\x1' : U'\x0');
    const auto found = _shapes.find(_key);
    return found == _shapes.end() ? nullptr : &found->second;
}

void FontFace::Keep(std::u32string_view word, bool rightToLeft,
                    const std::vector<ShapedGlyph>& glyphs) const {
    if (word.size() > MAX_KEPT_LENGTH) return;
    if (_shapes.size() >= MAX_KEPT_SHAPES) _shapes.clear();
    _key.assign(word);
    _key.push_back(rightToLeft ? U'\x1' : U'\x0');
    _shapes.emplace(_key, glyphs);
}

const std::vector<FontFace::ShapedGlyph>& FontFace::Shape(std::u32string_view text, bool rightToLeft) const {
    std::u32string& key = _key;
    const bool keep = text.size() <= MAX_KEPT_LENGTH;
    if (keep) {
        key.assign(text);
        key.push_back(rightToLeft ? U'\x1' : U'\x0');
        if (auto found = _shapes.find(key); found != _shapes.end()) return found->second;
    }
    hb_buffer_clear_contents(_buffer);
    hb_buffer_add_utf32(_buffer, reinterpret_cast<const std::uint32_t*>(text.data()),
                        static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_set_direction(_buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(_buffer);
    hb_shape(_hbFont, _buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(_buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(_buffer, &count);
    _scratch.clear();
    for (unsigned i = 0; i < count; ++i)
        _scratch.push_back({infos[i].codepoint, infos[i].cluster, positions[i].x_advance,
                            positions[i].x_offset, positions[i].y_offset});
    if (!keep) return _scratch;
    if (_shapes.size() >= MAX_KEPT_SHAPES) _shapes.clear();
    return _shapes.emplace(key, _scratch).first->second;
}

bool FontFace::ShapePairwise(std::u32string_view word, std::vector<ShapedGlyph>& glyphs) const {
    if (!_pairwise) _pairwise = std::make_unique<internal::PairwiseShaper>(_hbFont);
    return _pairwise->Shape(word, glyphs);
}

bool FontFace::HasGlyph(std::uint32_t codePoint) const {
    return FT_Get_Char_Index(static_cast<FT_Face>(_ftFace), codePoint) != 0;
}

FontFace::Bitmap FontFace::Render(std::uint32_t glyph, float pixelSize, float shiftX, float shiftY,
                                  float outline) const {
    Bitmap bitmap;
    auto face = static_cast<FT_Face>(_ftFace);
    if (!(pixelSize > 0.0f) ||
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f)), 72, 72) != 0)
        return bitmap;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return bitmap;
    FT_Glyph image = nullptr;
    if (FT_Get_Glyph(face->glyph, &image) != 0) return bitmap;
    if (image->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Vector shift{static_cast<FT_Pos>(std::lround(shiftX * 64.0f)),
                        static_cast<FT_Pos>(std::lround(shiftY * 64.0f))};
        FT_Glyph_Transform(image, nullptr, &shift);
        if (outline > 0.0f) {
            FT_Stroker stroker = nullptr;
            if (FT_Stroker_New(Library(), &stroker) == 0) {
                FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(outline * 64.0f)),
                               FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
                FT_Glyph_StrokeBorder(&image, stroker, false, true);
                FT_Stroker_Done(stroker);
            }
        }
    }
    if (FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, nullptr, true) != 0) {
        FT_Done_Glyph(image);
        return bitmap;
    }
    const auto* rendered = reinterpret_cast<FT_BitmapGlyph>(image);
    const FT_Bitmap& source = rendered->bitmap;
    bitmap.Width = static_cast<int>(source.width);
    bitmap.Height = static_cast<int>(source.rows);
    bitmap.Left = rendered->left;
    bitmap.Top = rendered->top;
    bitmap.Pixels.resize(static_cast<std::size_t>(bitmap.Width) * static_cast<std::size_t>(bitmap.Height));
    for (int row = 0; row < bitmap.Height; ++row)
        for (int column = 0; column < bitmap.Width; ++column)
            bitmap.Pixels[static_cast<std::size_t>(row * bitmap.Width + column)] =
                source.buffer[row * source.pitch + column];
    FT_Done_Glyph(image);
    return bitmap;
}

Font::Font() = default;
Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(std::string file, std::shared_ptr<FontMaterial> material) {
    auto font = std::make_shared<Font>();
    font->File = std::move(file);
    font->Material = std::move(material);
    return font;
}

const std::filesystem::path& Font::SystemFontFolder() {
    static const std::filesystem::path folder = "/usr/share/fonts";
    return folder;
}

const FontFace* Font::Face() const {
    // A file changed in code after a first use is opened again.
    if (_tried && _triedFile == File) return _face.get();
    _tried = true;
    _triedFile = File;
    _face.reset();
    if (File.empty()) return nullptr;
    const std::filesystem::path named(File);
    std::vector<std::filesystem::path> candidates;
    if (named.is_absolute()) {
        candidates.push_back(named);
    } else {
        if (Engine::HasCurrent()) candidates.push_back(Engine::Current().GetResources().Folder() / named);
        candidates.push_back(SystemFontFolder() / named);
    }
    std::error_code ignored;
    for (const auto& candidate : candidates) {
        if (!std::filesystem::is_regular_file(candidate, ignored)) continue;
        std::string error;
        _face = FontFace::Open(candidate, FaceIndex, error);
        if (!_face) Log::Warning("Font \"" + Path() + "\": " + candidate.string() + " " + error);
        return _face.get();
    }
    Log::Warning("Font \"" + Path() + "\": no font file \"" + File + "\"");
    return nullptr;
}

void Font::Serialize(Fields& fields) {
    fields.Field("Name", Name);
    fields.Field("File", File);
    fields.Field("FaceIndex", FaceIndex);
    fields.Field("Material", Material);
    fields.Field("Advance", Advance);
    fields.Field("LineHeight", LineHeight);
}

}  // namespace engine::ui
