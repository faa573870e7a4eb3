#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/FontFace.h"

struct hb_font_t;
struct hb_buffer_t;

namespace engine::ui::internal {

// Shapes words as HarfBuzz shapes them, without running HarfBuzz on each, where the font's
// tables show that nothing substitutes the word's glyphs and that only kerning by pairs moves
// them: each glyph is then placed as it is in its pair with the next one (the last as it is
// alone), and HarfBuzz shapes each pair and each character once. Covers left-to-right words of
// Latin, Greek and Cyrillic script and of the characters common to scripts, below U+2100;
// anything else is left to HarfBuzz. Every pair shaped is checked to behave so (the second
// glyph untouched, no glyph replaced), and a pair that does not sends its words to HarfBuzz.
class PairwiseShaper {
public:
    explicit PairwiseShaper(hb_font_t* font);
    ~PairwiseShaper();
    PairwiseShaper(const PairwiseShaper&) = delete;
    PairwiseShaper& operator=(const PairwiseShaper&) = delete;

    // The word's glyphs, clusters counted from its start; false when HarfBuzz must shape it.
    bool Shape(std::u32string_view word, std::vector<FontFace::ShapedGlyph>& glyphs);

private:
    enum class Script : std::uint8_t { Unknown, Other, Common, Latin, Greek, Cyrillic };
    struct Character {
        std::uint32_t Glyph = 0;
        Script Kind = Script::Unknown;
    };
    struct Position {
        enum class Found : std::uint8_t { NotLookedAt, Shaped, NeedsHarfBuzz };
        std::int32_t Advance = 0, OffsetX = 0, OffsetY = 0;
        Found State = Found::NotLookedAt;
        bool Valid() const { return State == Found::Shaped; }
    };
    struct Plan;

    const Character& CharacterOf(char32_t c);
    Plan& PlanOf(Script script);
    const Position& Alone(Plan& plan, char32_t c);
    const Position& Pair(Plan& plan, char32_t first, char32_t second);
    // HarfBuzz's glyphs of one or two characters under the plan's script.
    unsigned ShapeFew(const Plan& plan, const char32_t* text, unsigned count);

    hb_font_t* _font;
    hb_buffer_t* _buffer;
    std::vector<Character> _characters;
    std::array<std::unique_ptr<Plan>, 4> _plans;
};

}  // namespace engine::ui::internal
