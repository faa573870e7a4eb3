/*
 * Builds a MapView by hand from bare objects and checks what the player sees on a level page:
 * numbers, passed trails, rings, buttons and loot-box markers. The fixture wires the map while its
 * root is inactive; Show then activates the root and hands over the number of won levels, and
 * Seconds moves the clock on between checks. Pins are counted from zero on a page of ten, so after
 * w wins the next level sits at index w % 10 and the last won one just before it. Tests that show
 * the map twice hide the root in between.
 */
#include <gtest/gtest.h>

#include "engine/animation/Tweens.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"
#include "game/ui/screens/CrossPromoViewModelSmall.h"
#include "game/ui/screens/MapView.h"
#include "tests/game/ui/screens/FakeEconomy.h"
#include "tests/game/ui/screens/ScreensFixture.h"

namespace game::test {
namespace {

constexpr int PINS = 10;

// A map page of ten pins with two dots before each, and the loop-back pin.
class LevelMapTest : public ScreensFixture {
public:
    LevelMapTest() {
        // The map finds the economy through the shared services, so the fake goes in before
        // anything is shown. Tests steer it afterwards through LootBoxLevels.
        ScreenServices::Current().Economy = &Economy;
        Root = &engine::GameObject::Create("Map");
        // The root stays inactive while the references are filled in. The map checks its pins on
        // activation, so an active root would have it run on an empty trail list.
        Root->SetActive(false);
        Map = &Root->AddComponent<MapView>();
        Map->shopButton = &Button(*Root, "Shop");
        Map->continueButton = &Button(*Root, "Continue");
        for (int i = 0; i < PINS; ++i) Map->trailPoints.push_back(Trail("Pin" + std::to_string(i)));
        Map->loopBackPinTrail = Trail("LoopBack");
        // The loop-back pin is kept outside trailPoints and starts hidden. A test that sees it
        // active therefore knows that the map itself turned it on.
        Map->loopBackPinTrail.pinView->GetGameObject().SetActive(false);
        Start();
    }

    // Makes one pin with its parts as children of the pin's object, so hiding the pin hides its
    // number, box, ring and dots with it. The dots belong to the stretch leading to this pin, not
    // to the one after it.
    MapView::PinTrail Trail(const std::string& name) {
        MapView::PinTrail trail;
        engine::GameObject& pin = Child(*Root, name);
        trail.pinView = Indicator<LevelPinView>(pin);
        trail.pinView->levelTextView = &Label(pin, "Number");
        trail.pinView->lootBoxIndicator = &Child(pin, "Box");
        trail.pinView->lootBoxIcon =
            Indicator<OnOffIndicator>(Child(*trail.pinView->lootBoxIndicator, "Icon"));
        trail.highlight = &Child(pin, "Ring");
        for (int d = 0; d < 2; ++d)
            trail.indicators.emplace_back(Indicator<OnOffIndicator>(Child(pin, "Dot")));
        return trail;
    }
    // Works for a plain OnOffIndicator and for LevelPinView alike, since both carry an image and
    // the two state sprites. The same pair of sprites goes to them all, which is what lets
    // ShowsPassed compare against one sprite.
    template <typename T>
    T* Indicator(engine::GameObject& object) {
        auto& indicator = object.AddComponent<T>();
        indicator.image = &object.AddComponent<engine::ui::Image>();
        indicator.passed = Passed;
        indicator.notPassed = NotPassed;
        return &indicator;
    }

    void Show(int won) {
        // Activation comes before Initialize, as the map must be awake when it gets its win count.
        // The callback only counts, so a test can tell one call from two.
        Root->SetActive(true);
        Map->Initialize(won, [this] { ++Continues; });
    }
    MapView::PinTrail& Pin(int index) { return Map->trailPoints[static_cast<std::size_t>(index)]; }
    static bool ShowsPassed(const OnOffIndicator& indicator) { return indicator.image->Sprite == Passed; }
    // Wants both the state flag and the sprite on every dot, so a flag that changed without its
    // picture counts as not passed. A trail without dots would give true, but Trail makes two for
    // each pin.
    static bool DotsPassed(const MapView::PinTrail& trail) {
        for (const auto& dot : trail.indicators)
            if (!dot->state || !ShowsPassed(*dot)) return false;
        return true;
    }
    static bool RingShown(const MapView::PinTrail& trail) { return trail.highlight->ActiveSelf(); }
    static float RingScale(const MapView::PinTrail& trail) {
        return trail.highlight->GetTransform().LocalScale().x;
    }
    // A pulsing ring passes through full size, so its scale at one moment proves nothing. The
    // running tween on its transform is the sign looked for.
    static bool RingPulsing(const MapView::PinTrail& trail) {
        return RingShown(trail) && engine::Tweens::IsTweening(&trail.highlight->GetTransform());
    }
    bool ButtonsShown() const {
        return Map->shopButton->GetGameObject().ActiveSelf() &&
               Map->continueButton->GetGameObject().ActiveSelf();
    }

    static inline const std::shared_ptr<engine::ui::Sprite> Passed = std::make_shared<engine::ui::Sprite>();
    static inline const std::shared_ptr<engine::ui::Sprite> NotPassed =
        std::make_shared<engine::ui::Sprite>();
    FakeEconomy Economy;
    engine::GameObject* Root = nullptr;
    MapView* Map = nullptr;
    int Continues = 0;
};

TEST_F(LevelMapTest, ThePageShowsTheLevelsAroundTheNextOneWithTheWonTrailsPassed) {
    struct Case {
        int won;
        int firstNumber;
        int passedPins;  // pins of the page whose trail is passed
        bool loopBack;
    };
    // The first number is won / 10 * 10 + 1 and the passed pins are won % 10. For 13 wins the page
    // starts at 11 and pins 0 to 2 (levels 11, 12 and 13) are passed. For 10 wins the page has
    // moved on to 11 with nothing passed, and the loop-back pin shows level 10.
    for (const Case& c : {Case{0, 1, 0, false}, Case{1, 1, 1, false}, Case{10, 11, 0, true},
                          Case{13, 11, 3, true}, Case{25, 21, 5, true}}) {
        Show(c.won);
        for (int i = 0; i < PINS; ++i) {
            EXPECT_EQ(Pin(i).pinView->levelTextView->GetText(), std::to_string(c.firstNumber + i)) << c.won;
            EXPECT_EQ(DotsPassed(Pin(i)), i < c.passedPins) << c.won << " pin " << i;
            EXPECT_EQ(Pin(i).pinView->state, i < c.passedPins) << c.won << " pin " << i;
        }
        const MapView::PinTrail& loopBack = Map->loopBackPinTrail;
        EXPECT_EQ(loopBack.pinView->GetGameObject().ActiveSelf(), c.loopBack) << c.won;
        if (c.loopBack) {
            EXPECT_EQ(loopBack.pinView->levelTextView->GetText(), std::to_string(c.firstNumber - 1));
            EXPECT_TRUE(loopBack.pinView->state && ShowsPassed(*loopBack.pinView));
            EXPECT_TRUE(DotsPassed(loopBack));
        }
        // Hiding the map ends this case, so the next Show activates it afresh with another win
        // count.
        Root->SetActive(false);
    }
}

TEST_F(LevelMapTest, ThePreviousRingShrinksAwayTheTrailLightsAndTheNextPinPulsesThenTheButtonsShow) {
    Show(13);
    // Pin 13 (index 2): its ring is at full size and shrinking.
    EXPECT_TRUE(RingShown(Pin(2)));
    EXPECT_EQ(RingScale(Pin(2)), 1.0f);
    EXPECT_FALSE(ButtonsShown());
    // 0.4 s is enough for the old ring to go but too early for the trail to be complete: the dots
    // light one after another.
    Seconds(0.4);
    EXPECT_FALSE(RingShown(Pin(2)));
    EXPECT_FALSE(DotsPassed(Pin(3)));
    Seconds(0.2);  // 0.6 s: the first of two dots, 0.5 s apart
    EXPECT_TRUE(Pin(3).indicators[0]->state);
    EXPECT_FALSE(Pin(3).indicators[1]->state);
    EXPECT_FALSE(ButtonsShown());
    // 1.6 s in all. The second dot follows the first by half a second, so by now the trail is
    // complete, and only then do the next pin's ring and the buttons appear.
    Seconds(1.0);
    EXPECT_TRUE(DotsPassed(Pin(3)));
    EXPECT_TRUE(RingPulsing(Pin(3)));
    EXPECT_TRUE(ButtonsShown());
    // A second later the ring must still be moving, which tells a lasting pulse from a single
    // grow. Its scale never drops below full size.
    Seconds(1.0);
    EXPECT_TRUE(RingPulsing(Pin(3)));
    EXPECT_GE(RingScale(Pin(3)), 1.0f);
}

TEST_F(LevelMapTest, WithoutAWonLevelThereIsNoPreviousPinAndAtAPageStartTheLoopBackRingGoesAfterTheWait) {
    Show(0);
    for (int i = 0; i < PINS; ++i) EXPECT_EQ(RingScale(Pin(i)), 1.0f) << "no ring set to full size at " << i;
    Seconds(2);
    EXPECT_TRUE(RingPulsing(Pin(0)));
    EXPECT_TRUE(ButtonsShown());

    Root->SetActive(false);
    // With 10 wins the last won level lies on the page before, so the loop-back pin takes the part
    // of the previous pin. Its ring is still at full size after 0.45 s, when an ordinary previous
    // ring would be gone, and has vanished by 0.85 s.
    Show(10);
    EXPECT_TRUE(RingShown(Map->loopBackPinTrail));
    Seconds(0.45);
    EXPECT_TRUE(RingShown(Map->loopBackPinTrail));
    EXPECT_EQ(RingScale(Map->loopBackPinTrail), 1.0f);
    Seconds(0.4);
    EXPECT_FALSE(RingShown(Map->loopBackPinTrail));
    Seconds(1.2);
    EXPECT_TRUE(RingPulsing(Pin(0)));
}

TEST_F(LevelMapTest, PinsWhoseWinAwardsABoxShowTheMarkerPassedOnceWon) {
    // Level 3 is index 2 on the first page and level 12 is index 1 on the second. The first is
    // still to be won with 1 win, so its marker shows unpassed; the second is behind the player
    // with 13 wins.
    Economy.LootBoxLevels = {3, 12};
    Show(1);
    EXPECT_TRUE(Pin(2).pinView->lootBoxIndicator->ActiveSelf());
    EXPECT_FALSE(Pin(2).pinView->lootBoxIcon->state);
    EXPECT_FALSE(Pin(1).pinView->lootBoxIndicator->ActiveSelf());
    Root->SetActive(false);
    Show(13);
    EXPECT_TRUE(Pin(1).pinView->lootBoxIndicator->ActiveSelf());
    EXPECT_TRUE(Pin(1).pinView->lootBoxIcon->state);
    EXPECT_TRUE(ShowsPassed(*Pin(1).pinView->lootBoxIcon));
    EXPECT_FALSE(Pin(2).pinView->lootBoxIndicator->ActiveSelf());
}

TEST_F(LevelMapTest, ContinueRunsTheCallbackOnlyOnceSetAndShopOpensTheShop) {
    Root->SetActive(true);
    // The map is active but has no callback yet, so a press must pass without effect.
    Click(*Map->continueButton);
    EXPECT_EQ(Continues, 0);
    Map->Initialize(4, [this] { ++Continues; });
    Seconds(2);
    Click(*Map->continueButton);
    EXPECT_EQ(Continues, 1);
    Click(*Map->shopButton);
    EXPECT_EQ(Flow.Calls, std::vector<std::string>{"ShowShopPopup"});
    // Hidden, the map takes no presses.
    Root->SetActive(false);
    // The event is raised directly instead of through Click, so the count stays at 1 only if the
    // map itself no longer listens.
    Map->continueButton->OnClick.Raise();
    EXPECT_EQ(Continues, 1);
}

TEST_F(LevelMapTest, RingsFollowGameTimeWhileTheTrailAndButtonsRunOnRealTime) {
    // Game time is stopped before the map is shown, so the ring cannot take even one step. Seconds
    // still moves real time, on which the dots and buttons depend.
    engine::Time::Current().SetTimeScale(0);
    Show(13);
    Seconds(2);
    EXPECT_TRUE(DotsPassed(Pin(3)));
    EXPECT_TRUE(ButtonsShown());
    // The previous ring has not moved: game time stands still.
    EXPECT_TRUE(RingShown(Pin(2)));
    EXPECT_EQ(RingScale(Pin(2)), 1.0f);
    engine::Time::Current().SetTimeScale(1);
    Seconds(0.5);
    EXPECT_FALSE(RingShown(Pin(2)));
}

TEST_F(LevelMapTest, AMapWithoutPinsIsRefusedButStillLetsThePlayerGoOn) {
    // A second map is built here because the fixture's own already has pins. The error must come
    // on activation, and Initialize must still leave the player a working Continue button.
    engine::GameObject& root = engine::GameObject::Create("EmptyMap");
    root.SetActive(false);
    auto& map = root.AddComponent<MapView>();
    map.continueButton = &Button(root, "Continue");
    root.SetActive(true);
    EXPECT_TRUE(Logs->Contains(engine::LogType::Error, "has no pins"));
    map.Initialize(7, [this] { ++Continues; });
    Seconds(0.5);
    Click(*map.continueButton);
    EXPECT_EQ(Continues, 1);
}

TEST_F(LevelMapTest, TheSmallPanelOpensOnTheMapWithTheMapTokenWhileCrossPromotionIsOn) {
    engine::GameObject& panelRoot = Child(*Root, "CrossPromo");
    auto& view = panelRoot.AddComponent<CrossPromoViewSmall>();
    auto& panel = Child(panelRoot, "ViewModel").AddComponent<CrossPromoViewModelSmall>();
    panel.view = &view;
    Map->crossPromoViewModel = &panel;
    // The setting is switched on before Show, since the map decides about the panel while it is
    // being shown. Hiding the map must close the panel's view again.
    Settings.CrossPromo = true;
    Show(3);
    EXPECT_EQ(panel.tokenType, CrossPromoModelSmall::CrossPromoTokenType::Map);
    EXPECT_TRUE(view.IsOpened());
    Root->SetActive(false);
    EXPECT_FALSE(view.IsOpened());
}

}  // namespace
}  // namespace game::test
