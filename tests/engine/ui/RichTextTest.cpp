#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MarkdownText.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine::ui::test {
namespace {

// A compact picture of the runs: "[b i #RRGGBB size link]text" per run.
std::string Describe(const RichTextDocument& document) {
    std::string out;
    for (const TextRun& run : document.Runs) {
        out += "[";
        if (run.Bold) out += "b";
        if (run.Italic) out += "i";
        if (run.Underline) out += "u";
        if (run.Strikethrough) out += "s";
        if (run.Color) out += "#" + ColorUtility::ToHtmlStringRGB(*run.Color);
        out += std::to_string(static_cast<int>(run.Size));
        if (run.Link >= 0) out += " L" + std::to_string(run.Link);
        out += "]" + run.Text;
    }
    return out;
}

TEST(RichTextParse, TagsBecomeRuns) {
    struct Case {
        const char* Markup;
        const char* Runs;
    };
    const Case cases[] = {
        {"plain", "[10]plain"},
        {"a<b>b</b>c", "[10]a[b10]b[10]c"},
        {"<B><I>x</i></b>", "[bi10]x"},
        {"<color=#00C000>g</color>", "[#00C00010]g"},
        {"<color=red>r</color><color=nonsense>n</color>", "[#FF000010]r[10]<color=nonsense>n"},
        {"<size=20>a<size=50%>b</size></size>c", "[20]a[10]bc"},
        {"<u>u</u><s>s</s>", "[u10]u[s10]s"},
        {"a<br>b", "[10]a\nb"},
        // Unknown, unclosed and stray tags.
        {"<blink>x</blink>", "[10]<blink>x</blink>"},
        {"1 < 2 > 0", "[10]1 < 2 > 0"},
        {"</b>x</color></size></link>", "[10]x"},
        {"<b>open", "[b10]open"},
        {"<noparse><b></noparse>x", "[10]<b>x"},
        {"<size=-3>x<size=abc>y", "[10]<size=-3>x<size=abc>y"},
        // Sizes from outside stay on screen.
        {"<size=100000>a</size><size=0>b</size><size=1e30%>c", "[500]a[1]b[500]c"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(RichText::Parse(c.Markup, 10)), c.Runs) << c.Markup;
}

TEST(RichTextParse, LinksCountVisibleCharacters) {
    const RichTextDocument document = RichText::Parse(
        "Read the <link=\"privacy\"><color=#00C000><b>Privacy Policy</b></color></link> and "
        "<link=terms>Terms</link> \xC3\xA9<link='x'>\xC3\xA9</link>",
        10);
    ASSERT_EQ(document.Links.size(), 3u);
    EXPECT_EQ(document.Links[0].Id, "privacy");
    EXPECT_EQ(document.Links[0].FirstCharacter, 9);
    EXPECT_EQ(document.Links[0].CharacterCount, 14);
    EXPECT_EQ(document.Links[1].Id, "terms");
    EXPECT_EQ(document.Links[1].FirstCharacter, 28);
    EXPECT_EQ(document.Links[1].CharacterCount, 5);
    // Code points, not bytes.
    EXPECT_EQ(document.Links[2].FirstCharacter, 35);
    EXPECT_EQ(document.Links[2].CharacterCount, 1);
    EXPECT_EQ(document.PlainText, "Read the Privacy Policy and Terms \xC3\xA9\xC3\xA9");
    // A link opened inside another ends the first.
    const RichTextDocument nested = RichText::Parse("<link=a>1<link=b>2</link>3", 10);
    ASSERT_EQ(nested.Links.size(), 2u);
    EXPECT_EQ(nested.Links[0].CharacterCount, 1);
    EXPECT_EQ(nested.Links[1].CharacterCount, 1);
}

TEST(RichTextParse, EscapedTextShowsAsWritten) {
    const std::string text = "<b>not bold</b> <link=\"x\">";
    EXPECT_EQ(RichText::Parse(RichText::Escape(text), 10).PlainText, text);
    EXPECT_TRUE(RichText::Parse(RichText::Escape(text), 10).Links.empty());
}

class Links : public UiFixture {
public:
    Links() {
        Label = &Element(*CanvasObject, "Label", {0, 0}, {0, 0}, {400, 100}, {200, 50});
        auto& text = Label->AddComponent<Text>();
        text.FontSize = 20;  // 10 pixels a character, 24 a line
        text.SetText("Tap <link=\"privacy\">here</link> or\n<link=\"terms\">there</link>");
        text.LinkClicked.Subscribe([this](const std::string& id) { Clicked.push_back(id); });
    }
    GameObject* Label = nullptr;
    std::vector<std::string> Clicked;
};

TEST_F(Links, AClickOnALinksCharactersRaisesItsId) {
    auto& text = *Label->GetComponent<Text>();
    // First line from the top left: "Tap " then "here" at x 40 to 80.
    EXPECT_EQ(text.FindLinkAt({45, 90}), 0);
    EXPECT_EQ(text.FindLinkAt({85, 90}), -1);  // " or"
    EXPECT_EQ(text.FindLinkAt({5, 70}), 1);    // second line
    EXPECT_EQ(text.FindLinkAt({300, 10}), -1);

    PressAt(*text.LinkScreenPoint("terms"), Runner());
    PressAt({45, 90}, Runner());
    PressAt({85, 90}, Runner());
    EXPECT_EQ(Clicked, (std::vector<std::string>{"terms", "privacy"}));
}

TEST_F(Links, AlignmentMovesTheCharacterBoxes) {
    auto& text = *Label->GetComponent<Text>();
    text.SetText("<link=a>ab</link>");
    text.Alignment = TextAlignment::Center;  // 20 wide, 24 high, centred in 400 x 100
    EXPECT_EQ(text.FindLinkAt({205, 50}), 0);
    EXPECT_EQ(text.FindLinkAt({15, 90}), -1);
    text.Alignment = TextAlignment::BottomRight;
    EXPECT_EQ(text.FindLinkAt({395, 5}), 0);
}

TEST_F(Links, ALabelWithoutLinksPassesClicksToTheButtonBeneath) {
    GameObject& buttonObject = Element(*CanvasObject, "Button", {0, 0}, {0, 0}, {400, 100}, {200, 250});
    buttonObject.AddComponent<Image>();
    int clicks = 0;
    buttonObject.AddComponent<Button>().OnClick.Subscribe([&] { ++clicks; });
    GameObject& caption = Element(buttonObject, "Caption", {0, 0}, {1, 1});
    caption.AddComponent<Text>().SetText("OK");
    Press(caption, Runner());
    EXPECT_EQ(clicks, 1);
    // With a link the label takes the clicks on the link only: the button gets the rest.
    auto& text = *caption.GetComponent<Text>();
    text.SetText("<link=x>OK</link>");
    int linkClicks = 0;
    text.LinkClicked.Subscribe([&](const std::string&) { ++linkClicks; });
    PressAt(*text.LinkScreenPoint("x"), Runner());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(linkClicks, 1);
    Press(caption, Runner());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(linkClicks, 1);
}

TEST_F(Links, MarkdownLinksAreClickableInTheLabel) {
    auto& markdown = Label->AddComponent<MarkdownText>();
    markdown.SetMarkdown("**Hi** [policy](privacy)");
    auto& text = *Label->GetComponent<Text>();
    EXPECT_EQ(text.PlainText(), "Hi policy");
    PressAt(*text.LinkScreenPoint("privacy"), Runner());
    EXPECT_EQ(Clicked, std::vector<std::string>{"privacy"});
}

}  // namespace
}  // namespace engine::ui::test
