#include "engine/ui/internal/PairwiseShaper.h"

#include <hb-aat.h>
#include <hb-ot.h>
#include <hb.h>

#include <cstring>
#include <span>

#include "engine/ui/internal/LayoutTable.h"

namespace engine::ui::internal {
namespace {

constexpr char32_t CHARACTER_LIMIT = 0x2100;
// Pairs seen in text; the store starts again when it holds this many.
constexpr std::size_t MAX_PAIRS = 1 << 16;

bool IsShapedAlone(hb_unicode_general_category_t category) {
    switch (category) {
        // Controls, format characters (joiners, marks of direction), marks that combine with
        // the letter before, line and paragraph separators: shaping treats them apart.
        case HB_UNICODE_GENERAL_CATEGORY_CONTROL:
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
        case HB_UNICODE_GENERAL_CATEGORY_UNASSIGNED:
        case HB_UNICODE_GENERAL_CATEGORY_PRIVATE_USE:
        case HB_UNICODE_GENERAL_CATEGORY_SURROGATE:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR:
        case HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR:
            return false;
        default:
            return true;
    }
}

// The fraction slash turns the digits around it into a fraction.
constexpr char32_t FRACTION_SLASH = 0x2044;

hb_script_t HarfBuzzScript(int script) {
    static constexpr hb_script_t SCRIPTS[] = {HB_SCRIPT_INVALID, HB_SCRIPT_LATIN, HB_SCRIPT_GREEK,
                                              HB_SCRIPT_CYRILLIC};
    return SCRIPTS[script];
}

std::span<const std::uint8_t> BytesOf(hb_blob_t* blob) {
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    return {reinterpret_cast<const std::uint8_t*>(data), length};
}

bool HasTable(hb_face_t* face, hb_tag_t tag) {
    hb_blob_t* blob = hb_face_reference_table(face, tag);
    const bool present = hb_blob_get_length(blob) > 0;
    hb_blob_destroy(blob);
    return present;
}

// Whether the positioning table kerns text of these properties: without, HarfBuzz kerns with
// the older kerning table, which this shaper does not follow.
bool PositioningKerns(hb_face_t* face, const hb_segment_properties_t& properties) {
    hb_tag_t scriptTags[HB_OT_MAX_TAGS_PER_SCRIPT];
    hb_tag_t languageTags[HB_OT_MAX_TAGS_PER_LANGUAGE];
    unsigned scriptCount = HB_OT_MAX_TAGS_PER_SCRIPT, languageCount = HB_OT_MAX_TAGS_PER_LANGUAGE;
    hb_ot_tags_from_script_and_language(properties.script, properties.language, &scriptCount, scriptTags,
                                        &languageCount, languageTags);
    unsigned scriptIndex = 0, languageIndex = 0, featureIndex = 0;
    hb_tag_t chosen = 0;
    hb_ot_layout_table_select_script(face, HB_OT_TAG_GPOS, scriptCount, scriptTags, &scriptIndex, &chosen);
    if (scriptIndex == HB_OT_LAYOUT_NO_SCRIPT_INDEX) return false;
    hb_ot_layout_script_select_language(face, HB_OT_TAG_GPOS, scriptIndex, languageCount, languageTags,
                                        &languageIndex);
    return hb_ot_layout_language_find_feature(face, HB_OT_TAG_GPOS, scriptIndex, languageIndex,
                                              HB_TAG('k', 'e', 'r', 'n'), &featureIndex);
}

}  // namespace

struct PairwiseShaper::Plan {
    hb_segment_properties_t Properties = HB_SEGMENT_PROPERTIES_DEFAULT;
    bool Usable = false;
    // Where a lookup other than pair kerning can act.
    LookupStarts Acting{0};
    std::vector<Position> Alone;  // by character
    std::unordered_map<std::uint32_t, Position> Pairs;  // the first glyph's place, by the two characters
};

PairwiseShaper::PairwiseShaper(hb_font_t* font) : _font(font), _buffer(hb_buffer_create()) {}

PairwiseShaper::~PairwiseShaper() {
    hb_buffer_destroy(_buffer);
}

const PairwiseShaper::Character& PairwiseShaper::CharacterOf(char32_t c) {
    if (_characters.empty()) _characters.resize(CHARACTER_LIMIT);
    Character& character = _characters[c];
    if (character.Kind != Script::Unknown) return character;
    character.Kind = Script::Other;
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    hb_codepoint_t glyph = 0;
    if (c == FRACTION_SLASH || !IsShapedAlone(hb_unicode_general_category(unicode, c)) ||
        !hb_font_get_nominal_glyph(_font, c, &glyph))
        return character;
    // Marks and ligatures are skipped by lookups that ignore them, which joins other pairs.
    const hb_ot_layout_glyph_class_t glyphClass = hb_ot_layout_get_glyph_class(hb_font_get_face(_font), glyph);
    if (glyphClass != HB_OT_LAYOUT_GLYPH_CLASS_UNCLASSIFIED && glyphClass != HB_OT_LAYOUT_GLYPH_CLASS_BASE_GLYPH)
        return character;
    character.Glyph = glyph;
    switch (hb_unicode_script(unicode, c)) {
        case HB_SCRIPT_COMMON: character.Kind = Script::Common; break;
        case HB_SCRIPT_LATIN: character.Kind = Script::Latin; break;
        case HB_SCRIPT_GREEK: character.Kind = Script::Greek; break;
        case HB_SCRIPT_CYRILLIC: character.Kind = Script::Cyrillic; break;
        default: break;
    }
    return character;
}

PairwiseShaper::Plan& PairwiseShaper::PlanOf(Script script) {
    const int index = static_cast<int>(script) - static_cast<int>(Script::Common);
    std::unique_ptr<Plan>& slot = _plans[static_cast<std::size_t>(index)];
    if (slot) return *slot;
    slot = std::make_unique<Plan>();
    Plan& plan = *slot;
    // The properties HarfBuzz guesses for such a word: its first script other than the common
    // characters' (none for common characters only), the process's language.
    plan.Properties.direction = HB_DIRECTION_LTR;
    plan.Properties.script = HarfBuzzScript(index);
    plan.Properties.language = hb_language_get_default();
    hb_face_t* face = hb_font_get_face(_font);
    if (hb_aat_layout_has_substitution(face) || hb_aat_layout_has_positioning(face) ||
        hb_aat_layout_has_tracking(face))
        return plan;
    const bool positions = hb_ot_layout_has_positioning(face);
    if (HasTable(face, HB_TAG('k', 'e', 'r', 'n')) && !(positions && PositioningKerns(face, plan.Properties)))
        return plan;
    hb_shape_plan_t* shapePlan = hb_shape_plan_create_cached(face, &plan.Properties, nullptr, 0, nullptr);
    const bool ot = std::strcmp(hb_shape_plan_get_shaper(shapePlan), "ot") == 0;
    plan.Acting = LookupStarts(hb_face_get_glyph_count(face));
    bool readable = ot;
    for (const hb_tag_t tag : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        if (!readable) break;
        hb_set_t* lookups = hb_set_create();
        hb_ot_shape_plan_collect_lookups(shapePlan, tag, lookups);
        hb_blob_t* blob = hb_face_reference_table(face, tag);
        const LayoutTable table(BytesOf(blob), tag == HB_OT_TAG_GPOS);
        for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; readable && hb_set_next(lookups, &lookup);)
            if (!table.IsPairKerning(lookup)) readable = table.MarkStarts(lookup, plan.Acting);
        hb_blob_destroy(blob);
        hb_set_destroy(lookups);
    }
    hb_shape_plan_destroy(shapePlan);
    plan.Usable = readable;
    plan.Alone.resize(CHARACTER_LIMIT);
    return plan;
}

unsigned PairwiseShaper::ShapeFew(const Plan& plan, const char32_t* text, unsigned count) {
    hb_buffer_clear_contents(_buffer);
    hb_buffer_add_utf32(_buffer, reinterpret_cast<const std::uint32_t*>(text), static_cast<int>(count), 0,
                        static_cast<int>(count));
    hb_buffer_set_segment_properties(_buffer, &plan.Properties);
    hb_shape(_font, _buffer, nullptr, 0);
    return hb_buffer_get_length(_buffer);
}

const PairwiseShaper::Position& PairwiseShaper::Alone(Plan& plan, char32_t c) {
    Position& position = plan.Alone[c];
    if (position.State != Position::Found::NotLookedAt) return position;
    position.State = Position::Found::NeedsHarfBuzz;
    const Character& character = CharacterOf(c);
    if (character.Kind == Script::Other || plan.Acting.StartsAt(character.Glyph)) return position;
    if (ShapeFew(plan, &c, 1) != 1) return position;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(_buffer, nullptr);
    const hb_glyph_position_t* placed = hb_buffer_get_glyph_positions(_buffer, nullptr);
    if (info[0].codepoint != character.Glyph) return position;
    position = {placed[0].x_advance, placed[0].x_offset, placed[0].y_offset, Position::Found::Shaped};
    return position;
}

const PairwiseShaper::Position& PairwiseShaper::Pair(Plan& plan, char32_t first, char32_t second) {
    const std::uint32_t key = static_cast<std::uint32_t>(first) * CHARACTER_LIMIT + second;
    if (auto found = plan.Pairs.find(key); found != plan.Pairs.end()) return found->second;
    if (plan.Pairs.size() >= MAX_PAIRS) plan.Pairs.clear();
    Position& position = plan.Pairs[key];
    position.State = Position::Found::NeedsHarfBuzz;
    const Position& alone = Alone(plan, second);
    const char32_t text[2] = {first, second};
    if (!Alone(plan, first).Valid() || !alone.Valid() ||
        plan.Acting.StartsAt(CharacterOf(first).Glyph, CharacterOf(second).Glyph) || ShapeFew(plan, text, 2) != 2)
        return position;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(_buffer, nullptr);
    const hb_glyph_position_t* placed = hb_buffer_get_glyph_positions(_buffer, nullptr);
    // As the pair kerning reads: each glyph its own, and the second placed as it is alone.
    if (info[0].codepoint != CharacterOf(first).Glyph || info[1].codepoint != CharacterOf(second).Glyph ||
        placed[1].x_advance != alone.Advance || placed[1].x_offset != alone.OffsetX ||
        placed[1].y_offset != alone.OffsetY || placed[0].y_advance != 0 || placed[1].y_advance != 0)
        return position;
    position = {placed[0].x_advance, placed[0].x_offset, placed[0].y_offset, Position::Found::Shaped};
    return position;
}

bool PairwiseShaper::Shape(std::u32string_view word, std::vector<FontFace::ShapedGlyph>& glyphs) {
    if (word.empty()) return false;
    Script script = Script::Common;
    for (const char32_t c : word) {
        if (c >= CHARACTER_LIMIT) return false;
        const Script kind = CharacterOf(c).Kind;
        if (kind == Script::Other) return false;
        if (script == Script::Common) script = kind;
    }
    Plan& plan = PlanOf(script);
    if (!plan.Usable) return false;
    glyphs.resize(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        const Position& position = i + 1 < word.size() ? Pair(plan, word[i], word[i + 1]) : Alone(plan, word[i]);
        if (!position.Valid()) return false;
        glyphs[i] = {_characters[word[i]].Glyph, static_cast<std::uint32_t>(i), position.Advance, position.OffsetX,
                     position.OffsetY};
    }
    return true;
}

}  // namespace engine::ui::internal
