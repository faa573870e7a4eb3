#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "game/ui/screens/TopBarViewModel.h"
#include "localization/LocalizedView.h"
#include "tests/game/ui/screens/PackagedScreensFixture.h"

namespace game::test {
namespace {

const std::vector<std::string> LANGUAGES = {"en", "de", "es", "tr", "ar", "zh"};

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

// A text a player reads as words: numbers, prices and signs ("$120", "*", "<") need none.
bool HasWords(const std::string& text) {
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

const std::vector<std::string> ALL_SCREENS = [] {
    std::vector<std::string> all = GAME_SCREENS;
    all.insert(all.end(), SPLASH_SCREENS.begin(), SPLASH_SCREENS.end());
    return all;
}();

using LocalizedScreensTest = PackagedScreensFixture;

TEST_F(LocalizedScreensTest, EveryWordedLabelIsBoundToAKeyOfEveryLanguage) {
    std::map<std::string, std::map<std::string, std::string>> files;
    for (const std::string& code : LANGUAGES) files[code] = LanguageFile(code);
    Load(ALL_SCREENS);
    LoadMap();
    std::set<const engine::ui::Text*> bound;
    for (auto* view : Canvas->GetComponentsInChildren<localization::LocalizedView>(true))
        for (const auto& [key, label] : view->LocalizedTexts()) {
            bound.insert(label.Get());
            for (const std::string& code : LANGUAGES)
                EXPECT_TRUE(files[code].count(key)) << code << " lacks " << key;
        }
    for (auto* label : Canvas->GetComponentsInChildren<engine::ui::Text>(true))
        if (HasWords(label->GetText()))
            EXPECT_TRUE(bound.count(label)) << label->GetGameObject().Name() << ": " << label->GetText();
}

class SpanishScreensTest : public PackagedScreensFixture {
public:
    SpanishScreensTest() : PackagedScreensFixture("es_ES.UTF-8") {}
};

TEST_F(SpanishScreensTest, EveryScreenShowsOnlySpanishTextsAndTheTopBarSaysNivel) {
    const auto spanish = LanguageFile("es");
    std::set<std::string> texts;
    for (const auto& [key, text] : spanish) texts.insert(text);
    GameUIModule& game = engine::GameObject::Create("GameUI").AddComponent<GameUIModule>();
    game.viewModels = Load(GAME_SCREENS);
    ASSERT_TRUE(game.InitializeModule());
    TopBarViewModel& topBar = *game.Get<TopBarViewModel>();
    topBar.Model()->Level.SetValue(1);
    topBar.Open();
    Frame();
    EXPECT_EQ(topBar.GetView().levelIndicator->GetText(), "NIVEL 1");
    for (const auto& viewModel : game.viewModels) {
        viewModel->Open();
        Frames(20);
        for (auto* label : Canvas->GetComponentsInChildren<engine::ui::Text>()) {
            if (label == topBar.GetView().levelIndicator.Get()) continue;
            std::istringstream lines(label->GetText());
            for (std::string line; std::getline(lines, line);)
                if (HasWords(line))
                    EXPECT_TRUE(texts.count(line))
                        << viewModel->GetGameObject().GetTransform().Parent()->GetGameObject().Name() << "/"
                        << label->GetGameObject().Name() << ": " << line;
        }
        if (viewModel.Get() != &topBar) viewModel->CloseImmediate();
        Frame();
    }
}

}  // namespace
}  // namespace game::test
