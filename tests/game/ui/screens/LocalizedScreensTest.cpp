/*
 * Checks the packaged screens in several interface languages: that worded labels are tied to keys,
 * that Spanish numbers and names come out right, and that Arabic and Chinese text is laid out
 * properly. The expected words come from the language files themselves, read by a small parser
 * here instead of the game's own localization code. Each language has a fixture that passes a
 * device locale to PackagedScreensFixture before the engine starts. Tests then load screens, open
 * them through their view-models and run frames so that labels settle before they are read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "game/ui/screens/RankItem.h"
#include "game/ui/screens/ScreenTexts.h"
#include "game/ui/screens/TopBarViewModel.h"
#include "game/ui/screens/UpperCase.h"
#include "localization/LocalizedView.h"
#include "localization/SerializedFontData.h"
#include "tests/game/ui/screens/HasWords.h"
#include "tests/game/ui/screens/PackagedScreensFixture.h"

namespace game::test {
namespace {

const std::vector<std::string> LANGUAGES = {"en", "de", "es", "tr", "ar", "zh"};

// Reads "key = text" lines and skips blanks, lines starting with # and lines without the
// separator. The split is at the first " = ", so "a = b = c" gives key a and text "b = c". A
// repeated key keeps its last text. A file that cannot be opened gives an empty map, which shows
// up as missing keys in the tests.
std::map<std::string, std::string> LanguageFile(const std::string& code) {
    std::map<std::string, std::string> entries;
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/packaged/Languages/" + code + ".txt");
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find(" = ");
        if (line.empty() || line[0] == '#' || at == std::string::npos) continue;
        entries[line.substr(0, at)] = line.substr(at + 3);
    }
    return entries;
}


using LocalizedScreensTest = PackagedScreensFixture;

TEST_F(LocalizedScreensTest, EveryWordedLabelIsBoundToAKeyOfEveryLanguage) {
    std::map<std::string, std::map<std::string, std::string>> files;
    for (const std::string& code : LANGUAGES) files[code] = LanguageFile(code);
    Load(ALL_SCREENS);
    LoadMap();
    // Labels are remembered by address, so two labels with the same words are still told apart and
    // each needs its own binding.
    std::set<const engine::ui::Text*> bound;
    // The argument true takes in inactive objects as well, so labels that are hidden until
    // something happens are checked too.
    for (auto* view : Canvas->GetComponentsInChildren<localization::LocalizedView>(true))
        for (const auto& [key, label] : view->LocalizedTexts()) {
            bound.insert(label.Get());
            for (const std::string& code : LANGUAGES)
                EXPECT_TRUE(files[code].count(key)) << code << " lacks " << key;
        }
    for (auto* label : Canvas->GetComponentsInChildren<engine::ui::Text>(true)) {
        // Labels that hold only numbers or signs need no translation and are let through.
        if (HasWords(label->GetText())) {
            EXPECT_TRUE(bound.count(label)) << label->GetGameObject().Name() << ": " << label->GetText();
        }
    }
}

// The top bar's coins after a count to 12345, as the device's culture groups them.
std::string CountedCoins(PackagedScreensFixture& fixture) {
    GameUIModule& game = engine::GameObject::Create("GameUI").AddComponent<GameUIModule>();
    // The list of view-models has to be set before InitializeModule, which makes them available to
    // the Get call below.
    game.viewModels = fixture.Load({"TopBar"});
    EXPECT_TRUE(game.InitializeModule());
    TopBarViewModel& topBar = *game.Get<TopBarViewModel>();
    topBar.Open();
    fixture.Frame();
    topBar.Model()->Money.SetValue(12345);
    // The label counts up to the new amount over time. Sixty frames let it arrive, so the text
    // read is the final figure and not a step on the way.
    fixture.Frames(60);
    return topBar.GetView().moneyIndicator->GetText();
}

TEST_F(LocalizedScreensTest, CoinsAreGroupedWithACommaInEnglish) {
    EXPECT_EQ(CountedCoins(*this), "12,345");
}

class SpanishScreensTest : public PackagedScreensFixture {
public:
    SpanishScreensTest() : PackagedScreensFixture("es_ES.UTF-8") {}
};

TEST_F(SpanishScreensTest, EveryScreenShowsOnlySpanishTextsAndTheTopBarSaysNivel) {
    const auto spanish = LanguageFile("es");
    std::set<std::string> texts;
    // A label shows a text and not its key, so the texts go into a set for lookup.
    for (const auto& [key, text] : spanish) texts.insert(text);
    GameUIModule& game = engine::GameObject::Create("GameUI").AddComponent<GameUIModule>();
    game.viewModels = Load(GAME_SCREENS);
    ASSERT_TRUE(game.InitializeModule());
    TopBarViewModel& topBar = *game.Get<TopBarViewModel>();
    // The level is set before the bar opens, so the first frame already has a number to put into
    // the label.
    topBar.Model()->Level.SetValue(1);
    topBar.Open();
    Frame();
    EXPECT_EQ(topBar.GetView().levelIndicator->GetText(), "NIVEL 1");
    topBar.Model()->Money.SetValue(12345);
    Frames(60);
    EXPECT_EQ(topBar.GetView().moneyIndicator->GetText(), "12.345");
    // Ranks and weapons by their ids; an item without a text keeps its authored name.
    RankItem captain, unnamed;
    captain.id = "rank_captain";
    captain.itemName = "Captain";
    unnamed.id = "prototype";
    unnamed.itemName = "Prototype";
    // The Á takes two bytes in UTF-8 and must come through the upper-casing whole.
    EXPECT_EQ(UpperCase(ItemName(captain)), "CAPITÁN");
    EXPECT_EQ(UpperCase(ItemName(unnamed)), "PROTOTYPE");
    for (const auto& viewModel : game.viewModels) {
        viewModel->Open();
        Frames(20);
        // Without the argument true only active labels are returned, so hidden ones are left out
        // here. The top bar stays open, so its labels are looked at again with every screen.
        for (auto* label : Canvas->GetComponentsInChildren<engine::ui::Text>()) {
            // This label has a number put into its text, so its line is no entry of the language
            // file. It was compared in full above.
            if (label == topBar.GetView().levelIndicator.Get()) continue;
            // The language file holds one text per line, so a label of several lines is looked up
            // line by line.
            std::istringstream lines(label->GetText());
            for (std::string line; std::getline(lines, line);) {
                if (HasWords(line)) {
                    EXPECT_TRUE(texts.count(line))
                        << viewModel->GetGameObject().GetTransform().Parent()->GetGameObject().Name() << "/"
                        << label->GetGameObject().Name() << ": " << line;
                }
            }
        }
        // The other screens are closed at once, so that their labels do not turn up in the next
        // screen's check.
        if (viewModel.Get() != &topBar) viewModel->CloseImmediate();
        Frame();
    }
}

// The code points of a UTF-8 text.
std::u32string CodePoints(const std::string& text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length, and the mask below keeps its payload bits. For 0xD9 0x85
        // the length is 2 and the mask 0x1F, so 0x19 is shifted by six and joined with 0x05 to
        // give U+0645. The text must be well-formed UTF-8, since the following bytes are read
        // without a check.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

class ArabicScreensTest : public PackagedScreensFixture {
public:
    ArabicScreensTest() : PackagedScreensFixture("ar_EG.UTF-8") {}
};

TEST_F(ArabicScreensTest, TheTopBarsLevelReadsRightToLeftWithItsNumberAtTheEnd) {
    GameUIModule& game = engine::GameObject::Create("GameUI").AddComponent<GameUIModule>();
    game.viewModels = Load({"TopBar"});
    ASSERT_TRUE(game.InitializeModule());
    TopBarViewModel& topBar = *game.Get<TopBarViewModel>();
    topBar.Model()->Level.SetValue(12);
    topBar.Model()->LevelIndicatorVisible.SetValue(true);
    topBar.Open();
    Frame();
    engine::ui::Text& level = *topBar.GetView().levelIndicator;
    ASSERT_EQ(level.GetText(), "المستوى 12");
    localization::SerializedFontData arabic;
    // The Arabic label must use the font registered for the language, not the one authored in the
    // template.
    ASSERT_TRUE(localization::Polyglen::TryGetSpecialFontAsset("ar", arabic));
    EXPECT_EQ(level.Font, arabic.FontAsset);

    const std::u32string points = CodePoints(level.PlainText());
    const auto& characters = level.Layout().Characters;
    // One laid-out character per code point is what lets the same index be used in both lists
    // below.
    ASSERT_EQ(characters.size(), points.size());
    ASSERT_EQ(level.Layout().Lines.size(), 1u);
    // The Arabic block leaves out the space and the ASCII digits, so only the letters of the word
    // match.
    const auto isLetter = [&](int i) { return points[i] >= 0x0600 && points[i] <= 0x06FF; };
    // Logical order: the word, a space, the number. Drawn: the word from the right, the number
    // left of it, its digits left to right.
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
        SCOPED_TRACE(i);
        if (!isLetter(i)) continue;
        EXPECT_TRUE(characters[i].RightToLeft);
        // Only a pair of neighbouring letters is compared. The next one in reading order must lie
        // further left; the last letter is followed by the space and has no partner.
        if (isLetter(i + 1)) {
            EXPECT_GT(characters[i].Box.x, characters[i + 1].Box.x);
        }
    }
    // The text has ten code points: seven letters, a space and two digits. So size - 2 is the 1 at
    // index 8, size - 1 the 2 at index 9, and size - 4 the last letter at index 6.
    const auto& tens = characters[points.size() - 2];
    const auto& ones = characters[points.size() - 1];
    EXPECT_LT(tens.Box.x, ones.Box.x);
    EXPECT_LE(ones.Box.XMax(), characters[points.size() - 4].Box.x + 0.5f);  // the word's last letter
}

class ChineseScreensTest : public PackagedScreensFixture {
public:
    ChineseScreensTest() : PackagedScreensFixture("zh_CN.UTF-8") {}
};

TEST_F(ChineseScreensTest, TheUpdateMessageWrapsWithinItsLabelWithoutSpaces) {
    const auto chinese = LanguageFile("zh");
    Load(SPLASH_SCREENS);
    Frame();
    engine::ui::Text* found = nullptr;
    // The label is found by its exact text, so the test does not depend on object names. Inactive
    // labels count too, as the popup has not been opened.
    for (auto* label : Canvas->GetComponentsInChildren<engine::ui::Text>(true))
        if (label->GetText() == chinese.at("UpdateMessage")) found = label;
    ASSERT_TRUE(found);
    auto& message = *found;
    auto* node = &message.GetGameObject().GetTransform();
    // Without a space, the wrapping can only come from breaks between characters.
    ASSERT_EQ(message.GetText().find(' '), std::string::npos);

    const engine::Rect area = node->GetGameObject().GetComponent<engine::ui::RectTransform>()->GetRect();
    const auto& layout = message.Layout();
    EXPECT_GE(layout.Lines.size(), 2u);
    EXPECT_FALSE(layout.Truncated);
    // As many laid-out characters as code points means that wrapping dropped none of them.
    EXPECT_EQ(layout.Characters.size(), CodePoints(message.PlainText()).size());
    for (const auto& line : layout.Lines) EXPECT_LE(line.Width, area.width + 0.5f);
    for (const auto& character : layout.Characters) {
        EXPECT_GE(character.Box.x, area.x - 0.5f) << character.Character;
        EXPECT_LE(character.Box.XMax(), area.XMax() + 0.5f) << character.Character;
    }
}

}  // namespace
}  // namespace game::test
