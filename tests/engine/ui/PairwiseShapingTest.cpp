#include <gtest/gtest.h>
#include <hb.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/internal/LayoutTable.h"

namespace engine::ui::test {
namespace {

using Glyphs = std::vector<std::tuple<std::uint32_t, std::uint32_t, std::int32_t, std::int32_t, std::int32_t>>;

Glyphs Flat(const std::vector<FontFace::ShapedGlyph>& glyphs) {
    Glyphs flat;
    for (const auto& g : glyphs) flat.emplace_back(g.Index, g.Cluster, g.Advance, g.OffsetX, g.OffsetY);
    return flat;
}

std::u32string Decoded(const std::string& text) {
    std::vector<std::uint32_t> points;
    DecodeUtf8(text, points);
    return {points.begin(), points.end()};
}

// The fonts the game packs, and the other faces of the font package it relies on; the
// Arabic font is shaped by its own rules (not OpenType lookups), which this shaper leaves alone.
const struct {
    const char* File;
    bool ShapesByPairs;
} FONTS[] = {
    {"truetype/dejavu/DejaVuSans.ttf", true},    {"truetype/dejavu/DejaVuSans-Bold.ttf", true},
    {"truetype/dejavu/DejaVuSerif.ttf", true},   {"truetype/dejavu/DejaVuSansMono.ttf", true},
    {"truetype/wqy/wqy-microhei.ttc", true},     {"truetype/scheherazade/Scheherazade-Regular.ttf", false},
};

// Every text of the packaged language files, cut into words with the spaces after them.
std::vector<std::string> PackagedWords() {
    std::vector<std::string> words;
    for (const char* code : {"en", "de", "es", "tr", "ar", "zh"}) {
        std::ifstream file(std::string(GAME_SOURCE_DIR) + "/assets/packaged/Languages/" + code + ".txt");
        EXPECT_TRUE(file) << code;
        for (std::string line; std::getline(file, line);) {
            const auto equals = line.find(" = ");
            if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
            std::istringstream text(line.substr(equals + 3));
            for (std::string word; text >> word;) words.push_back(word + " ");
        }
    }
    return words;
}

// Words of letters that start ligatures and contexts, kerned capitals, accents (precomposed
// and combining), Greek, Cyrillic, punctuation, the fraction slash and other spaces.
std::vector<std::string> MixedWords() {
    const std::vector<std::string> letters = {
        "a", "e", "f", "f", "i", "i", "j", "l", "t", "o", "r", "s", "y", "A", "V", "T", "W", "L", "P", "Y", "1",
        "7", ".", ",", "-", "'", "\"", "(", ")", "/", "ß", "ä", "é", "ğ", "ı", "İ", "ş", "ñ", "\xcc\x81",
        "α", "ύ", "Ω", "б", "ж", "Я", "ї", "…", "–", "“", "’", "€", "\xe2\x81\x84", "\xc2\xa0", "\xef\xac\x81"};
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    std::uniform_int_distribution<int> length(1, 8);
    std::vector<std::string> words;
    for (int w = 0; w < 4000; ++w) {
        std::string word;
        for (int n = length(random); n > 0; --n) word += letters[pick(random)];
        if (w % 3 != 0) word += ' ';
        words.push_back(word);
    }
    return words;
}

TEST(PairwiseShaping, WordsShapedByPairsComeOutAsHarfBuzzShapesThem) {
    std::vector<std::string> words = PackagedWords();
    const std::vector<std::string> mixed = MixedWords();
    words.insert(words.end(), mixed.begin(), mixed.end());
    for (const auto& [file, shapesByPairs] : FONTS) {
        const auto font = Font::FromFile(file);
        const FontFace* face = font->Face();
        ASSERT_NE(face, nullptr) << file;
        int byPairs = 0;
        std::vector<FontFace::ShapedGlyph> glyphs;
        for (const std::string& word : words) {
            const std::u32string text = Decoded(word);
            if (!face->ShapePairwise(text, glyphs)) continue;
            ++byPairs;
            EXPECT_EQ(Flat(glyphs), Flat(face->Shape(text, false))) << file << " \"" << word << "\"";
        }
        // Most of the words: all but those with ligatures, combining accents, other scripts.
        if (shapesByPairs) EXPECT_GT(byPairs, static_cast<int>(words.size()) / 4) << file;
        else EXPECT_EQ(byPairs, 0) << file;
    }
}

TEST(PairwiseShaping, KernedPairsAreShapedByPairsAndLigaturesAreLeftToHarfBuzz) {
    const auto font = Font::FromFile(FONTS[0].File);
    const FontFace* face = font->Face();
    ASSERT_NE(face, nullptr);
    std::vector<FontFace::ShapedGlyph> pair, alone;
    // "A" before "V" is kerned closer than "A" alone.
    ASSERT_TRUE(face->ShapePairwise(U"AV", pair));
    ASSERT_TRUE(face->ShapePairwise(U"A", alone));
    EXPECT_LT(pair[0].Advance, alone[0].Advance);
    // "f" starts the "fi" and "ffi" ligatures but nothing before "o".
    EXPECT_TRUE(face->ShapePairwise(U"fox ", pair));
    for (const char32_t* word : {U"office", U"fix", U"e\u0301"}) EXPECT_FALSE(face->ShapePairwise(word, pair));
    // Right-to-left scripts and ideographs are HarfBuzz's.
    EXPECT_FALSE(face->ShapePairwise(U"\u0645\u0631", pair));
    EXPECT_FALSE(face->ShapePairwise(U"\u4e2d\u6587", pair));
}

// New text that mixes words shaped by pairs with words HarfBuzz shapes at once (a ligature, an
// accent that combines) gives each word the glyphs HarfBuzz gives it alone.
TEST(PairwiseShaping, NewTextMixingBothKindsOfWordsIsShapedWordByWord) {
    const std::string text =
        "office water fish AVAST e\xcc\x81t\xc3\xa9 staff Tokyo fjord jiffy 7/8 "
        "waffle Yes coffee sniff final offer";
    const auto laidOut = Font::FromFile(FONTS[0].File);
    const auto reference = Font::FromFile(FONTS[0].File);
    ASSERT_TRUE(laidOut->IsLoaded());
    const RichTextDocument document = RichText::Parse(text, 10.0f);
    const ShapedText shaped = TextLayoutEngine::Shape(document, laidOut.get());
    const std::u32string letters = Decoded(document.PlainText);
    const float scale = 10.0f / static_cast<float>(reference->Face()->UnitsPerEm());
    std::size_t start = 0;
    while (start < letters.size()) {
        std::size_t end = letters.find(U' ', start);
        end = end == std::u32string::npos ? letters.size() : end + 1;
        const auto expected = reference->Face()->Shape(std::u32string_view(letters).substr(start, end - start), false);
        std::vector<std::uint32_t> expectedIndices, gotIndices;
        float expectedAdvance = 0.0f, gotAdvance = 0.0f;
        for (const auto& glyph : expected) {
            expectedIndices.push_back(glyph.Index);
            expectedAdvance += static_cast<float>(glyph.Advance) * scale;
        }
        for (std::size_t i = start; i < end; ++i) {
            const auto& character = shaped.Characters[i];
            gotAdvance += character.Advance;
            for (int g = character.FirstGlyph; g < character.FirstGlyph + character.GlyphCount; ++g)
                gotIndices.push_back(shaped.Glyphs[static_cast<std::size_t>(g)].Index);
        }
        EXPECT_EQ(gotIndices, expectedIndices) << "word at " << start;
        EXPECT_NEAR(gotAdvance, expectedAdvance, 1e-3f) << "word at " << start;
        start = end;
    }
}

// A positioning table of one lookup of the given type and flag, its one subtable at `subtable`.
std::vector<std::uint8_t> PositioningTable(std::uint16_t type, std::uint16_t flag, std::vector<std::uint16_t> subtable) {
    std::vector<std::uint16_t> words = {1, 0, 0, 0, 10, /* lookup list */ 1, 4, /* lookup */ type, flag, 1, 8};
    words.insert(words.end(), subtable.begin(), subtable.end());
    std::vector<std::uint8_t> bytes;
    for (const std::uint16_t word : words) {
        bytes.push_back(static_cast<std::uint8_t>(word >> 8));
        bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
    }
    return bytes;
}

TEST(LayoutTable, OnlyPairLookupsThatLeaveTheSecondGlyphAloneKernByPairs) {
    // Pair adjustment, format 1: coverage at 10 (one glyph, 5), value formats, no pair sets.
    auto pairs = [](std::uint16_t second) { return std::vector<std::uint16_t>{1, 10, 4, second, 0, 1, 1, 5}; };
    const struct {
        const char* name;
        std::vector<std::uint8_t> table;
        bool kernsByPairs;
    } cases[] = {
        {"first glyph's advance only", PositioningTable(2, 0, pairs(0)), true},
        {"the second glyph moved too", PositioningTable(2, 0, pairs(4)), false},
        {"skipping base glyphs", PositioningTable(2, 0x0002, pairs(0)), false},
        {"ignoring marks", PositioningTable(2, 0x0008, pairs(0)), true},
        {"through an extension", PositioningTable(9, 0, {1, 2, 0, 8, 1, 10, 4, 0, 0, 1, 1, 5}), true},
        {"a single adjustment", PositioningTable(1, 0, {1, 6, 4, 1, 1, 5}), false},
        {"cut inside the subtable", [&] {
             auto table = PositioningTable(2, 0, pairs(0));
             table.resize(table.size() - 12);
             return table;
         }(), false},
    };
    for (const auto& c : cases) {
        const internal::LayoutTable table(c.table, true);
        EXPECT_EQ(table.IsPairKerning(0), c.kernsByPairs) << c.name;
        internal::LookupStarts starts(16);
        const bool read = table.MarkStarts(0, starts);
        if (read) {
            EXPECT_TRUE(starts.StartsAt(5)) << c.name;
        }
        EXPECT_FALSE(table.IsPairKerning(1)) << c.name << ": no second lookup";
    }
}

// A font's tables cut anywhere are read as damaged where the cut reaches, never past their end.
TEST(LayoutTable, TablesCutShortAreReadAsDamaged) {
    hb_blob_t* file = hb_blob_create_from_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    hb_face_t* face = hb_face_create(file, 0);
    for (const hb_tag_t tag : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S')}) {
        hb_blob_t* blob = hb_face_reference_table(face, tag);
        unsigned length = 0;
        const auto* data = reinterpret_cast<const std::uint8_t*>(hb_blob_get_data(blob, &length));
        ASSERT_GT(length, 0u);
        const bool positioning = tag == HB_TAG('G', 'P', 'O', 'S');
        const internal::LayoutTable whole(std::span(data, length), positioning);
        internal::LookupStarts starts(hb_face_get_glyph_count(face));
        unsigned lookups = 0;
        while (whole.MarkStarts(lookups, starts)) ++lookups;
        EXPECT_GT(lookups, 0u);
        for (unsigned cut = 0; cut < length; cut += 1 + cut / 16) {
            // A copy of exactly the bytes kept, so that a read past them is a sanitizer error.
            const std::vector<std::uint8_t> kept(data, data + cut);
            const internal::LayoutTable table(kept, positioning);
            internal::LookupStarts cutStarts(hb_face_get_glyph_count(face));
            bool any = false;
            for (unsigned lookup = 0; lookup < lookups; ++lookup) {
                any = table.MarkStarts(lookup, cutStarts) || any;
                table.IsPairKerning(lookup);
            }
            if (cut < 12) {
                EXPECT_FALSE(any) << "cut at " << cut;
            }
        }
        hb_blob_destroy(blob);
    }
    hb_face_destroy(face);
    hb_blob_destroy(file);
}

}  // namespace
}  // namespace engine::ui::test
