#include <gtest/gtest.h>

#include <set>

#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"
#include "game/ui/screens/CrossPromoViewModelLarge.h"
#include "game/ui/screens/CrossPromoViewModelSmall.h"
#include "tests/game/ui/screens/ScreensFixture.h"

namespace game::test {
namespace {

using TokenType = CrossPromoModelSmall::CrossPromoTokenType;

// The cross-promotion module as the panels see it: a game list, the image files that are
// there, and the requests made.
class FakeCrossPromo : public ICrossPromoSource {
public:
    std::optional<std::vector<PromotedGame>> Games;
    std::set<std::string> Files;
    std::vector<std::string> Requests;
    int Loads = 0;

    std::optional<std::vector<PromotedGame>> GetCrossPromo() override { return Games; }
    std::shared_ptr<engine::ui::Sprite> GetCacheSprite(const std::string& name) override {
        ++Loads;
        return Files.count(name) ? std::make_shared<engine::ui::Sprite>() : nullptr;
    }
    std::string TrackerLinkAddress() const override { return "https://tracker.example"; }
    void SendWebRequest(const std::string& url) override { Requests.push_back(url); }
};

// Game g has the tokens "g<g>a0" to "g<g>a2" and one image of each size.
PromotedGame Game(int g) {
    const std::string name = "g" + std::to_string(g);
    return {{"i0", "i1", "i2"},
            {name + "a0", name + "a1", name + "a2"},
            {name + "-large.png"},
            {name + "-small.png"}};
}

class CrossPromoTest : public ScreensFixture {
public:
    CrossPromoTest() {
        ScreenServices::Current().CrossPromo = &Source;
        Source.Games = std::vector<PromotedGame>{Game(0), Game(1), Game(2)};
    }

    // A panel outside any registry, as the popups and the map hold it; it wakes on Activate.
    template <typename TViewModel, typename TView>
    TViewModel& Panel(TView*& view) {
        engine::GameObject& root = engine::GameObject::Create("CrossPromo");
        root.SetActive(false);
        view = &root.AddComponent<TView>();
        view->promoImage = &Child(root, "Picture").template AddComponent<engine::ui::Image>();
        view->openButton = &Button(root, "Open");
        view->background = &Child(root, "Background");
        view->button = &view->openButton->GetGameObject();
        view->topText = &Child(root, "Top");
        auto& viewModel = root.AddComponent<TViewModel>();
        viewModel.view = view;
        return viewModel;
    }
    static bool Shows(const CrossPromoView& view) {
        return view.background->ActiveSelf() && view.button->ActiveSelf() && view.topText->ActiveSelf() &&
               view.promoImage->Sprite;
    }
    // Any draw finds a picture.
    void AllImagesThere() {
        for (int g = 0; g < 3; ++g) {
            Source.Files.insert("g" + std::to_string(g) + "-small.png");
            Source.Files.insert("g" + std::to_string(g) + "-large.png");
        }
    }

    FakeCrossPromo Source;
};

TEST_F(CrossPromoTest, TheThirdGameIsDrawnEightTimesInTenTheSecondAndFirstOnceEach) {
    const int expected[10] = {2, 2, 2, 2, 2, 2, 2, 2, 1, 0};
    for (int r = 0; r < 10; ++r) EXPECT_EQ(CrossPromoModel::GameForDraw(r), expected[r]) << r;
}

TEST_F(CrossPromoTest, EachPanelUsesItsOwnTokenOfTheDrawnGame) {
    CrossPromoModelLarge large;
    CrossPromoModelSmall small;
    for (CrossPromoModel* model :
         {static_cast<CrossPromoModel*>(&large), static_cast<CrossPromoModel*>(&small)}) {
        model->crossPromo = Source.Games;
        model->randomGame = 1;
    }
    EXPECT_EQ(large.GetCrossPromo(), "g1-large.png");
    EXPECT_EQ(large.token, "g1a1");
    EXPECT_EQ(small.GetCrossPromo(TokenType::Map), "g1-small.png");
    EXPECT_EQ(small.token, "g1a2");
    EXPECT_EQ(small.GetCrossPromo(TokenType::WinSmall), "g1-small.png");
    EXPECT_EQ(small.token, "g1a0");
    EXPECT_TRUE(Logs->Contains(engine::LogType::Info, "adjust tracking token is g1a0"));
}

TEST_F(CrossPromoTest, AnIncompleteConfigurationHasNothingToShow) {
    using Games = std::optional<std::vector<PromotedGame>>;
    struct Case {
        const char* what;
        std::function<void(Games&)> spoil;
    };
    const std::vector<Case> cases = {
        {"no game list", [](Games& games) { games.reset(); }},
        {"two games", [](Games& games) { games->pop_back(); }},
        {"two iOS tokens", [](Games& games) { (*games)[2].iOSTokens.pop_back(); }},
        {"two Android tokens", [](Games& games) { (*games)[2].AndroidTokens.pop_back(); }},
        {"no image", [](Games& games) { (*games)[2].SmallImages.clear(); }},
        {"an empty token", [](Games& games) { (*games)[2].AndroidTokens[2].clear(); }},
    };
    for (const Case& c : cases) {
        CrossPromoModelSmall model;
        model.crossPromo = Source.Games;
        c.spoil(model.crossPromo);
        model.randomGame = 2;
        EXPECT_EQ(model.GetCrossPromo(TokenType::Map), std::nullopt) << c.what;
        EXPECT_EQ(model.token, "") << c.what;
    }
}

TEST_F(CrossPromoTest, TheTokenIsSentAsOneEncodedPathSegmentAndAnEmptyOneIsRefused) {
    CrossPromoModelSmall model;
    model.ClickButton();
    model.SendImpression();
    EXPECT_TRUE(OpenedUrls.empty());
    EXPECT_TRUE(Source.Requests.empty());
    EXPECT_TRUE(Logs->Contains(engine::LogType::Warning, "no tracking token"));

    model.token = "ab1_-.~";
    model.ClickButton();
    model.token = "../x?y=1#z \xC3\xBC";
    model.SendImpression();
    EXPECT_EQ(OpenedUrls, std::vector<std::string>{"https://tracker.example/ab1_-.~"});
    EXPECT_EQ(Source.Requests,
              std::vector<std::string>{"https://tracker.example/impression/..%2Fx%3Fy%3D1%23z%20%C3%BC"});
}

TEST_F(CrossPromoTest, TheSmallPanelStaysEmptyAndSilentWhileCrossPromotionIsOff) {
    AllImagesThere();
    CrossPromoViewSmall* view = nullptr;
    auto& panel = Panel<CrossPromoViewModelSmall>(view);
    panel.GetGameObject().SetActive(true);
    Seconds(3);
    EXPECT_TRUE(view->IsOpened());
    EXPECT_FALSE(view->background->ActiveSelf());
    EXPECT_EQ(Source.Loads, 0);
    EXPECT_TRUE(Source.Requests.empty());
    EXPECT_TRUE(Logs->Contains(engine::LogType::Info, "not enabled"));
}

TEST_F(CrossPromoTest, TheSmallPanelRetriesEverySecondOfGameTimeUntilAPictureIsThere) {
    Settings.CrossPromo = true;
    CrossPromoViewSmall* view = nullptr;
    auto& panel = Panel<CrossPromoViewModelSmall>(view);
    panel.tokenType = TokenType::WinSmall;
    panel.GetGameObject().SetActive(true);
    EXPECT_EQ(Source.Loads, 1);
    EXPECT_FALSE(view->background->ActiveSelf());
    Seconds(2.5);
    EXPECT_EQ(Source.Loads, 3);
    // Paused, the retry waits.
    engine::Time::Current().SetTimeScale(0);
    Seconds(3);
    EXPECT_EQ(Source.Loads, 3);
    engine::Time::Current().SetTimeScale(1);
    AllImagesThere();
    Seconds(1);
    EXPECT_TRUE(Shows(*view));
    EXPECT_TRUE(Logs->Contains(engine::LogType::Info, "Cross Promo Setup is valid"));
    ASSERT_EQ(Source.Requests.size(), 1u);
    EXPECT_EQ(Source.Requests[0], "https://tracker.example/impression/" + panel.Model()->token);
    EXPECT_EQ(panel.Model()->token.substr(2), "a0");
    Click(*view->openButton);
    EXPECT_EQ(OpenedUrls, std::vector<std::string>{"https://tracker.example/" + panel.Model()->token});
    Seconds(3);
    EXPECT_EQ(Source.Requests.size(), 1u);
}

TEST_F(CrossPromoTest, AClosedSmallPanelStopsRetryingAndEachOpeningReportsOneImpression) {
    Settings.CrossPromo = true;
    CrossPromoViewSmall* view = nullptr;
    auto& panel = Panel<CrossPromoViewModelSmall>(view);
    panel.GetGameObject().SetActive(true);
    panel.Close();
    const int loads = Source.Loads;
    Seconds(3);
    EXPECT_EQ(Source.Loads, loads);
    AllImagesThere();
    panel.Open();
    panel.Close();
    panel.Open();
    EXPECT_EQ(Source.Requests.size(), 2u);
}

TEST_F(CrossPromoTest, TheLargePanelOpensItselfOnceAndUnbindingClearsIt) {
    CrossPromoViewLarge* view = nullptr;
    auto& panel = Panel<CrossPromoViewModelLarge>(view);
    panel.GetGameObject().SetActive(true);
    EXPECT_TRUE(view->IsOpened());
    EXPECT_TRUE(Logs->Contains(engine::LogType::Info, "Cross Promo Open"));
    EXPECT_FALSE(view->background->ActiveSelf());
    AllImagesThere();
    Seconds(1.1);
    EXPECT_TRUE(Shows(*view));
    ASSERT_EQ(Source.Requests.size(), 1u);
    EXPECT_EQ(panel.Model()->token.substr(2), "a1");
    Seconds(3);
    EXPECT_EQ(Source.Requests.size(), 1u);
    panel.Close();
    EXPECT_FALSE(view->background->ActiveSelf());
    EXPECT_FALSE(view->promoImage->Sprite);
}

}  // namespace
}  // namespace game::test
