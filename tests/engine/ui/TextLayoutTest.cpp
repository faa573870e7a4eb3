#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui::test {
namespace {

const char* const LATIN = "truetype/dejavu/DejaVuSans.ttf";
const char* const ARABIC = "truetype/scheherazade/Scheherazade-Regular.ttf";
const char* const CHINESE = "truetype/wqy/wqy-microhei.ttc";

std::shared_ptr<Font> Open(const char* file) {
    auto font = Font::FromFile(file);
    EXPECT_TRUE(font->IsLoaded()) << file;
    return font;
}

// The text's code points, each as its UTF-8 bytes.
std::vector<std::string> CodePoints(const std::string& text) {
    std::vector<std::string> points;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !points.empty())
            points.back() += c;
        else
            points.emplace_back(1, c);
    }
    return points;
}

// Each line's characters, without the spaces it ends with.
std::vector<std::string> LineTexts(const std::string& text, const TextLayout& layout) {
    const auto points = CodePoints(text);
    std::vector<std::string> lines;
    for (const LaidLine& line : layout.Lines) {
        std::string joined;
        for (int i = line.FirstCharacter; i < line.FirstCharacter + line.CharacterCount; ++i)
            joined += points[static_cast<std::size_t>(i)];
        while (!joined.empty() && joined.back() == ' ') joined.pop_back();
        lines.push_back(joined);
    }
    return lines;
}

// The characters of each line from left to right, as logical indices.
std::vector<int> VisualOrder(const TextLayout& layout) {
    auto characters = layout.Characters;
    std::stable_sort(characters.begin(), characters.end(),
                     [](const LaidCharacter& a, const LaidCharacter& b) {
                         return a.Line != b.Line ? a.Line < b.Line : a.Box.x < b.Box.x;
                     });
    std::vector<int> order;
    for (const LaidCharacter& character : characters) order.push_back(character.Character);
    return order;
}

TextLayout LayOut(const Font& font, const std::string& markup, float width, float size = 10.0f) {
    TextLayoutSettings settings;
    settings.Area = Rect(0, -100, width, 100);
    settings.WordWrap = width > 0;
    return TextLayoutEngine::LayOut(RichText::Parse(markup, size), &font, settings);
}

TEST(TextLayout, WrapsRealTextsAtTheirBreakOpportunities) {
    struct Case {
        const char* Name;
        const char* File;
        std::string Text;
        float Width;
        std::vector<std::string> Lines;
    };
    const std::vector<Case> cases = {
        {"English between words",
         LATIN,
         "The quick brown fox jumps over the lazy dog",
         100,
         {"The quick brown", "fox jumps over the", "lazy dog"}},
        {"German with a long compound",
         LATIN,
         "Bitte lies die Datenschutzerklärung und die Nutzungsbedingungen.",
         120,
         {"Bitte lies die", "Datenschutzerklärung", "und die", "Nutzungsbedingungen."}},
        {"a word longer than the line breaks where it must",
         LATIN,
         "Datenschutzerklärung",
         60,
         {"Datenschut", "zerklärung"}},
        {"Arabic between words", ARABIC, "مرحبا بالعالم", 20, {"مرحبا", "بالعالم"}},
        {"Arabic with a number",
         ARABIC,
         "اقرأ سياسة الخصوصية 2024 الآن",
         30,
         {"اقرأ سياسة", "الخصوصية", "2024 الآن"}},
        // Ideographs break anywhere, but a comma or a full stop never starts a line: the
        // ideograph before it goes down with it.
        {"Chinese between ideographs", CHINESE, "我们使用数据，请阅读。", 60, {"我们使用数", "据，请阅读。"}},
        {"line breaks always break", LATIN, "one<br>two\n\nthree", 0, {"one", "two", "", "three"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto font = Open(c.File);
        const TextLayout layout = LayOut(*font, c.Text, c.Width);
        EXPECT_EQ(LineTexts(RichText::Parse(c.Text, 10).PlainText, layout), c.Lines);
        for (const LaidLine& line : layout.Lines) EXPECT_LE(line.Width, c.Width > 0 ? c.Width + 0.01f : 1e9f);
    }
}

TEST(TextLayout, OrdersRightToLeftRunsAndTheNumbersInThem) {
    struct Case {
        const char* Name;
        const char* File;
        std::string Text;
        float Width;
        std::vector<int> Visual;
    };
    const std::vector<Case> cases = {
        {"Latin stays in order", LATIN, "abc", 0, {0, 1, 2}},
        {"Arabic reads right to left",
         ARABIC,
         "مرحبا بالعالم",
         0,
         {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        // The digits keep their order inside the right-to-left line.
        {"a number inside Arabic", ARABIC, "العدد 123 هنا", 0, {12, 11, 10, 9, 6, 7, 8, 5, 4, 3, 2, 1, 0}},
        // The first word is on the first line, each line right to left on its own.
        {"wrapped Arabic", ARABIC, "مرحبا بالعالم", 20, {5, 4, 3, 2, 1, 0, 12, 11, 10, 9, 8, 7, 6}},
        {"an Arabic word inside English",
         ARABIC,
         "see مرحبا now",
         0,
         {0, 1, 2, 3, 8, 7, 6, 5, 4, 9, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto font = Open(c.File);
        EXPECT_EQ(VisualOrder(LayOut(*font, c.Text, c.Width)), c.Visual);
    }
}

TEST(TextLayout, ShapesLigaturesAndArabicJoining) {
    const auto latin = Open(LATIN);
    // "ffi" is one glyph in the font; its three characters share its advance.
    const TextLayout office = LayOut(*latin, "office", 0);
    EXPECT_EQ(office.Glyphs.size(), 4u);
    ASSERT_EQ(office.Characters.size(), 6u);
    EXPECT_FLOAT_EQ(office.Characters[1].Box.width, office.Characters[3].Box.width);
    EXPECT_FLOAT_EQ(office.Characters[1].Box.XMax(), office.Characters[2].Box.x);

    const auto arabic = Open(ARABIC);
    // Meem alone and meem joined to the next letter are different glyphs.
    const TextLayout alone = LayOut(*arabic, "م", 0);
    const TextLayout joined = LayOut(*arabic, "مر", 0);
    ASSERT_EQ(alone.Glyphs.size(), 1u);
    const auto meem = std::find_if(joined.Glyphs.begin(), joined.Glyphs.end(),
                                   [](const LaidGlyph& glyph) { return glyph.Character == 0; });
    ASSERT_NE(meem, joined.Glyphs.end());
    EXPECT_NE(meem->Glyph, alone.Glyphs[0].Glyph);
    // Drawn right to left: the first letter's glyph is the rightmost.
    EXPECT_GT(meem->Pen.x, joined.Glyphs.front().Pen.x);
}

TEST(TextLayout, EachLineIsAsHighAsItsLargestSize) {
    const auto font = Open(LATIN);
    const TextLayout layout = LayOut(*font, "small <size=20>BIG</size>\nnext", 0);
    ASSERT_EQ(layout.Lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.Lines[0].Height, 2 * layout.Lines[1].Height);
    // The big run pushes the next line down.
    EXPECT_FLOAT_EQ(layout.Lines[1].Top, layout.Lines[0].Top - layout.Lines[0].Height);
    EXPECT_FLOAT_EQ(layout.Size.y, layout.Lines[0].Height + layout.Lines[1].Height);
    // Character boxes are a line high and sit on their line.
    const LaidCharacter& next = layout.Characters.back();
    EXPECT_FLOAT_EQ(next.Box.height, layout.Lines[1].Height);
    EXPECT_FLOAT_EQ(next.Box.YMax(), layout.Lines[1].Top);
}

TEST(TextLayout, OverflowModesDropTheLinesThatDoNotFit) {
    const auto font = Open(LATIN);
    const auto shaped = TextLayoutEngine::Shape(
        RichText::Parse("The quick brown fox jumps over the lazy dog", 10), font.get());
    const float lineHeight = TextLayoutEngine::LayOut(shaped, {}).Lines[0].Height;
    TextLayoutSettings settings;
    settings.Area = Rect(0, 0, 100, lineHeight * 2.5f);

    settings.Overflow = TextOverflow::Overflow;
    const TextLayout shown = TextLayoutEngine::LayOut(shaped, settings);
    EXPECT_EQ(shown.Lines.size(), 3u);
    EXPECT_FALSE(shown.Truncated);

    settings.Overflow = TextOverflow::Truncate;
    const TextLayout truncated = TextLayoutEngine::LayOut(shaped, settings);
    EXPECT_EQ(truncated.Lines.size(), 2u);
    EXPECT_TRUE(truncated.Truncated);
    EXPECT_EQ(truncated.Characters.back().Character, 34);  // the end of "the "

    settings.Overflow = TextOverflow::Ellipsis;
    const TextLayout ellipsis = TextLayoutEngine::LayOut(shaped, settings);
    ASSERT_EQ(ellipsis.Lines.size(), 2u);
    EXPECT_EQ(ellipsis.Glyphs.back().Character, -1);  // the ellipsis itself
    EXPECT_LE(ellipsis.Lines[1].Width, 100.0f);
    EXPECT_LE(ellipsis.Glyphs.back().Pen.x + ellipsis.Glyphs.back().Advance, 100.01f);
}

// A line left unwrapped and wider than the area ends in an ellipsis within it; one that fits
// keeps all its text.
TEST(TextLayout, ALineTooWideForTheAreaEndsInAnEllipsis) {
    const auto font = Open(LATIN);
    struct Case {
        const char* Text;
        bool WordWrap;
        bool Ellipsis;
    };
    const Case cases[] = {
        {"The quick brown fox jumps", false, true}, {"The fox", false, false}, {"The fox", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto shaped = TextLayoutEngine::Shape(RichText::Parse(c.Text, 10), font.get());
        TextLayoutSettings settings;
        settings.Area = Rect(0, 0, 60, 100);
        settings.WordWrap = c.WordWrap;
        settings.Overflow = TextOverflow::Ellipsis;
        const TextLayout layout = TextLayoutEngine::LayOut(shaped, settings);
        ASSERT_EQ(layout.Lines.size(), 1u);
        const bool ends = !layout.Glyphs.empty() && layout.Glyphs.back().Character == -1;
        EXPECT_EQ(ends, c.Ellipsis);
        EXPECT_LE(layout.Lines[0].Width, 60.01f);
        EXPECT_LE(layout.Glyphs.back().Pen.x + layout.Glyphs.back().Advance, 60.01f);
        if (!c.Ellipsis) EXPECT_EQ(layout.Characters.size(), shaped.Characters.size());
    }
}

// A colour or a link inside a word changes how its letters are drawn, not how they are shaped:
// Arabic letters keep their joined forms across it.
TEST(TextLayout, AColourChangeInsideAWordKeepsItsLettersJoined) {
    const auto font = Open(ARABIC);
    const auto glyphs = [&](const char* markup) {
        std::vector<std::uint32_t> indices;
        for (const LaidGlyph& glyph :
             TextLayoutEngine::LayOut(TextLayoutEngine::Shape(RichText::Parse(markup, 10), font.get()), {})
                 .Glyphs)
            indices.push_back(glyph.Glyph);
        return indices;
    };
    const auto plain = glyphs("مرحبا بالعالم");
    for (const char* markup : {"مر<color=#ff0000>حب</color>ا بالعالم", "مرحبا بال<link=x>عا</link>لم"}) {
        SCOPED_TRACE(markup);
        EXPECT_EQ(glyphs(markup), plain);
    }
}

// The ellipsis ends the cut text in reading order: at the left end of a right-to-left line.
TEST(TextLayout, TheEllipsisOfARightToLeftLineStandsLeftOfItsText) {
    const auto font = Open(ARABIC);
    const auto shaped = TextLayoutEngine::Shape(
        RichText::Parse("مرحبا بالعالم مرحبا بالعالم مرحبا بالعالم مرحبا بالعالم", 10), font.get());
    const float lineHeight = TextLayoutEngine::LayOut(shaped, {}).Lines[0].Height;
    TextLayoutSettings settings;
    settings.Area = Rect(0, 0, 60, lineHeight * 1.5f);
    settings.Overflow = TextOverflow::Ellipsis;
    const TextLayout layout = TextLayoutEngine::LayOut(shaped, settings);
    ASSERT_TRUE(layout.Truncated);
    const auto ellipsis = std::find_if(layout.Glyphs.begin(), layout.Glyphs.end(),
                                       [](const LaidGlyph& glyph) { return glyph.Character == -1; });
    ASSERT_NE(ellipsis, layout.Glyphs.end());
    EXPECT_EQ(ellipsis->Line, static_cast<int>(layout.Lines.size()) - 1);
    for (const LaidGlyph& glyph : layout.Glyphs) {
        if (glyph.Line != ellipsis->Line || glyph.Character == -1) continue;
        EXPECT_GE(glyph.Pen.x, ellipsis->Pen.x + ellipsis->Advance - 0.01f) << glyph.Character;
    }
}

TEST(TextLayout, AlignmentPlacesLinesInTheArea) {
    const auto font = Open(LATIN);
    const auto shaped = TextLayoutEngine::Shape(RichText::Parse("ab\nabcd", 10), font.get());
    struct Case {
        TextAlignment Alignment;
        float Left1;  // of the short line, as a share of the free width
        float Top;    // of the block: 0 top, 0.5 middle, 1 bottom
    };
    const Case cases[] = {{TextAlignment::TopLeft, 0, 0},
                          {TextAlignment::Center, 0.5f, 0.5f},
                          {TextAlignment::BottomRight, 1, 1},
                          {TextAlignment::Top, 0.5f, 0}};
    const Rect area(-100, -50, 200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Alignment));
        TextLayoutSettings settings;
        settings.Area = area;
        settings.Alignment = c.Alignment;
        const TextLayout layout = TextLayoutEngine::LayOut(shaped, settings);
        ASSERT_EQ(layout.Lines.size(), 2u);
        EXPECT_NEAR(layout.Lines[0].Left, area.x + (area.width - layout.Lines[0].Width) * c.Left1, 1e-3f);
        EXPECT_NEAR(layout.Lines[0].Top, area.YMax() - (area.height - layout.Size.y) * c.Top, 1e-3f);
    }
}

class Label : public UiFixture {
public:
    Label() {
        GameObject& object = Element(*CanvasObject, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 300});
        Subject = &object.AddComponent<Text>();
        Subject->FontSize = 20;
        Subject->SetFont(Open(LATIN));
    }
    Text* Subject = nullptr;
};

TEST_F(Label, IsLaidOutAgainOnlyWhenSomethingChanged) {
    Subject->SetText("Read the terms before you play");
    Subject->Layout();
    const int made = Subject->LayoutCount();
    Subject->Layout();
    Subject->CharacterBoxes();
    Subject->FindLinkAt({0, 0});
    EXPECT_EQ(Subject->LayoutCount(), made);
    struct Case {
        const char* Name;
        std::function<void(Label&)> Change;
    };
    const Case cases[] = {
        {"text", [](Label& t) { t.Subject->SetText("Other words"); }},
        {"size", [](Label& t) { t.Subject->FontSize = 30; }},
        {"font", [](Label& t) { t.Subject->SetFont(Open(CHINESE)); }},
        {"width",
         [](Label& t) { t.Subject->GetGameObject().GetComponent<RectTransform>()->SizeDelta.x = 120; }},
        {"alignment", [](Label& t) { t.Subject->Alignment = TextAlignment::Center; }},
        {"wrapping", [](Label& t) { t.Subject->WordWrap = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const int before = Subject->LayoutCount();
        c.Change(*this);
        Subject->Layout();
        Subject->Layout();
        EXPECT_EQ(Subject->LayoutCount(), before + 1);
    }
}

TEST_F(Label, PreferredSizeIsTheTextsOwn) {
    Subject->SetText("Read the terms before you play");
    const float width = Subject->PreferredWidth();
    const float line = Subject->Layout().Lines[0].Height;
    EXPECT_GT(width, 200.0f);  // wider than the label: it wraps there
    EXPECT_FLOAT_EQ(Subject->PreferredHeight(width + 1), line);
    EXPECT_FLOAT_EQ(Subject->PreferredHeight(), line * static_cast<float>(Subject->Layout().Lines.size()));
    EXPECT_GT(Subject->Layout().Lines.size(), 1u);
}

TEST_F(Label, ALinkInAWrappedParagraphIsTappedWhereItsWordsAre) {
    Subject->SetText("Read our <link=\"privacy\"><b>Privacy Policy</b></link> now.");
    std::vector<std::string> links;
    Subject->LinkClicked.Subscribe([&](const std::string& id) { links.push_back(id); });
    const auto boxes = Subject->LinkBoxes("privacy");
    // The link breaks between its two words.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_LT(boxes[1].y, boxes[0].y);
    EXPECT_TRUE(Subject->LinkBoxes("terms").empty());
    const ScreenSpace space = Subject->GetGameObject().GetComponent<RectTransform>()->ComputeScreenSpace();
    for (const Rect& box : boxes) PressAt(space.ToScreen(box.Center()), Runner());
    EXPECT_EQ(links, (std::vector<std::string>{"privacy", "privacy"}));
    // Beside the link, on its second line, nothing.
    PressAt(space.ToScreen({boxes[1].XMax() + 30, boxes[1].Center().y}), Runner());
    EXPECT_EQ(links.size(), 2u);
    EXPECT_EQ(Subject->LinkIdAt(space.ToScreen(boxes[0].Center())), "privacy");
}

TEST_F(Label, AFontThatCannotBeLoadedIsLoggedAndMeasuredWithFallbackMetrics) {
    auto missing = Font::FromFile("truetype/none/Missing.ttf");
    EXPECT_FALSE(missing->IsLoaded());
    EXPECT_FALSE(missing->IsLoaded());
    EXPECT_EQ(Logs->Find(LogType::Warning, "Missing.ttf").size(), 1u);
    Subject->SetFont(missing);
    Subject->SetText("abcd");
    EXPECT_FLOAT_EQ(Subject->PreferredWidth(), 4 * 20 * missing->Advance);
    // Not a font at all.
    auto notAFont =
        Font::FromFile(std::string(GAME_SOURCE_DIR) + "/tests/engine/ui/data/resources/Fonts/Main.json");
    EXPECT_FALSE(notAFont->IsLoaded());
    EXPECT_TRUE(Logs->Contains(LogType::Warning, "Main.json"));
}

TEST_F(Label, TheProjectsFontAssetsOpenTheirFiles) {
    for (const char* path :
         {"Fonts/DejaVuSans", "Fonts/DejaVuSans-Bold", "Fonts/Scheherazade", "Fonts/WenQuanYiMicroHei"}) {
        SCOPED_TRACE(path);
        auto font = Engine->GetResources().Load<Font>(path);
        ASSERT_TRUE(font);
        EXPECT_TRUE(font->IsLoaded());
        ASSERT_TRUE(font->Material);
        EXPECT_FALSE(font->Material->Name.empty());
    }
    EXPECT_FALSE(Logs->Contains(LogType::Warning));
}

}  // namespace
}  // namespace engine::ui::test
