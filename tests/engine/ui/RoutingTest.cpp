#include <functional>
#include <stdexcept>
#include <string>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::ui::test {
namespace {

// Notes every pointer call it gets, and throws from the one it is told to.
class Recorder final : public Component, public IPointerHandler {
public:
    std::string Calls;
    std::string ThrowOn;
    bool ClickOnly = false;

    bool HandlesPointer(PointerEventKind kind) const override {
        return ClickOnly ? kind == PointerEventKind::Click : kind != PointerEventKind::Drag;
    }
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }

private:
    void Note(const std::string& call) {
        Calls += Calls.empty() ? call : " " + call;
        if (call == ThrowOn) throw std::runtime_error(call + " broke");
    }
};

class Routing : public UiFixture {
public:
    Routing() {
        Target = &Element(*CanvasObject, "Target", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
        Target->AddComponent<Image>();
        auto& button = Target->AddComponent<Button>();
        button.OnClick.Subscribe([this] { ++Clicks; });
    }

    // A full-screen image over the target (a later sibling), or under `parent`.
    GameObject& Cover(GameObject* parent = nullptr) {
        GameObject& cover = Element(parent ? *parent : *CanvasObject, "Cover", {0, 0}, {1, 1});
        cover.AddComponent<Image>().Color = Color::Clear;
        return cover;
    }

    GameObject* Target = nullptr;
    int Clicks = 0;
};

TEST_F(Routing, PressOnAButtonClicksItOnce) {
    EXPECT_TRUE(Press(*Target, Runner()));
    EXPECT_EQ(Clicks, 1);
    // Down and up in the same frame still make one click.
    Engine->GetInput().Feed(InputEvent::PointerDown({500, 1000}));
    Engine->GetInput().Feed(InputEvent::PointerUp(Vector2{500, 1000}));
    Frame();
    EXPECT_EQ(Clicks, 2);
}

TEST_F(Routing, WhatLiesOverTheButtonDecidesWhetherItIsClicked) {
    struct Case {
        const char* Name;
        std::function<void(Routing&)> Setup;
        bool Clicked;
    };
    const Case cases[] = {
        {"nothing", [](Routing&) {}, true},
        {"a clear image blocks", [](Routing& t) { t.Cover(); }, false},
        {"an image that takes no input",
         [](Routing& t) { t.Cover().GetComponent<Image>()->RaycastTarget = false; }, true},
        {"an inactive blocker", [](Routing& t) { t.Cover().SetActive(false); }, true},
        {"a disabled blocker image", [](Routing& t) { t.Cover().GetComponent<Image>()->SetEnabled(false); },
         true},
        {"a blocker under a group at alpha 0",
         [](Routing& t) {
             GameObject& group = t.Element(*t.CanvasObject, "Group", {0, 0}, {1, 1});
             group.AddComponent<CanvasGroup>().Alpha = 0.0f;
             t.Cover(&group);
         },
         false},
        {"a blocker under a group that blocks no raycasts",
         [](Routing& t) {
             GameObject& group = t.Element(*t.CanvasObject, "Group", {0, 0}, {1, 1});
             group.AddComponent<CanvasGroup>().BlocksRaycasts = false;
             t.Cover(&group);
         },
         true},
        {"a blocker whose own group ignores a non-blocking parent",
         [](Routing& t) {
             GameObject& outer = t.Element(*t.CanvasObject, "Outer", {0, 0}, {1, 1});
             outer.AddComponent<CanvasGroup>().BlocksRaycasts = false;
             GameObject& inner = t.Element(outer, "Inner", {0, 0}, {1, 1});
             inner.AddComponent<CanvasGroup>().IgnoreParentGroups = true;
             t.Cover(&inner);
         },
         false},
        {"a blocker on a canvas sorted below",
         [](Routing& t) {
             t.CanvasObject->GetComponent<Canvas>()->SortOrder = 5;
             GameObject& low = GameObject::Create("Low");
             low.AddComponent<RectTransform>();
             low.AddComponent<Canvas>().SortOrder = 1;
             t.Cover(&low);
         },
         true},
        {"a blocker on a canvas sorted above",
         [](Routing& t) {
             GameObject& high = GameObject::Create("High");
             high.AddComponent<RectTransform>();
             high.AddComponent<Canvas>().SortOrder = 1;
             t.Cover(&high);
         },
         false},
        {"a blocker drawn earlier (an earlier sibling)",
         [](Routing& t) { t.Cover().GetTransform().SetAsFirstSibling(); }, true},
        {"the button not interactable",
         [](Routing& t) { t.Target->GetComponent<Button>()->Interactable = false; }, false},
        {"a non-interactable group above the button",
         [](Routing& t) { t.Target->AddComponent<CanvasGroup>().Interactable = false; }, false},
        {"a blocker outside the rect mask that holds it",
         [](Routing& t) {
             GameObject& mask = t.Element(*t.CanvasObject, "Mask", {0, 0}, {0, 0}, {100, 100}, {50, 50});
             mask.AddComponent<RectMask>();
             t.Cover(&mask).GetComponent<RectTransform>()->SizeDelta = {2000, 4000};
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Fresh objects per case: remove what the last case added.
        for (Transform* child : CanvasObject->GetTransform().Children())
            if (child->GetGameObject().Name() != "Target") Destroy(child->GetGameObject());
        for (const char* name : {"Low", "High"})
            for (GameObject* root : Engine->Scenes().ActiveScene().RootObjects())
                if (root->Name() == name) Destroy(*root);
        Frame();
        Target->GetComponent<Button>()->Interactable = true;
        if (auto* group = Target->GetComponent<CanvasGroup>()) Destroy(*group);
        CanvasObject->GetComponent<Canvas>()->SortOrder = 0;
        Frame();
        c.Setup(*this);
        Clicks = 0;
        PressAt({500, 1000}, Runner());
        EXPECT_EQ(Clicks, c.Clicked ? 1 : 0);
    }
}

TEST_F(Routing, ReleasingAwayFromTheButtonDoesNotClick) {
    Engine->GetInput().Feed(InputEvent::PointerDown({500, 1000}));
    Frame();
    EXPECT_TRUE(Target->GetComponent<Button>()->IsPressed());
    Engine->GetInput().Feed(InputEvent::PointerUp(Vector2{50, 50}));
    Frame();
    EXPECT_EQ(Clicks, 0);
    EXPECT_FALSE(Target->GetComponent<Button>()->IsPressed());
}

TEST_F(Routing, ADragInsideAScrollViewTakesThePressFromTheButton) {
    GameObject& view = Element(*CanvasObject, "View", {0, 0}, {1, 1});
    view.AddComponent<Image>();
    view.AddComponent<RectMask>();
    GameObject& content = Element(view, "Content", {0, 1}, {1, 1}, {0, 4000});
    content.GetComponent<RectTransform>()->Pivot = {0.5f, 1.0f};
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.Content = content.GetComponent<RectTransform>();
    Target->GetTransform().SetParent(&content.GetTransform(), false);
    Target->GetComponent<RectTransform>()->AnchorMin = {0.5f, 1.0f};
    Target->GetComponent<RectTransform>()->AnchorMax = {0.5f, 1.0f};
    Target->GetComponent<RectTransform>()->AnchoredPosition = {0, -1000};
    ASSERT_EQ(Ui().Raycast({500, 1000}), Target);
    ASSERT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);

    Swipe({500, 1000}, {500, 1400}, 4, Runner());
    EXPECT_EQ(Clicks, 0);
    // 400 of 2000 pixels of travel.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.8f, 1e-4f);
    EXPECT_FALSE(Target->GetComponent<Button>()->IsPressed());
    // Dragged too little to start a drag: still a click.
    Swipe({500, 1400}, {500, 1405}, 1, Runner());
    EXPECT_EQ(Clicks, 1);
}

TEST_F(Routing, PointerOverInterfaceFollowsTheTopmostElement) {
    Engine->GetInput().Feed(InputEvent::PointerMove({500, 1000}));
    Frame();
    EXPECT_TRUE(Ui().IsPointerOverUi());
    EXPECT_EQ(Ui().Raycast({500, 1000}), Target);
    Engine->GetInput().Feed(InputEvent::PointerMove({10, 10}));
    Frame();
    EXPECT_FALSE(Ui().IsPointerOverUi());
    CanvasObject->SetActive(false);
    EXPECT_EQ(Ui().Raycast({500, 1000}), nullptr);
}

TEST_F(Routing, ADestroyedButtonUnderAHeldPointerIsForgotten) {
    Engine->GetInput().Feed(InputEvent::PointerDown({500, 1000}));
    Frame();
    Destroy(*Target);
    Frame();
    Engine->GetInput().Feed(InputEvent::PointerUp(Vector2{500, 1000}));
    Frame();
    EXPECT_EQ(Clicks, 0);
}

TEST_F(Routing, AThrowingHandlerLosesOnlyThatCall) {
    struct Case {
        const char* ThrowOn;
        const char* Calls;
    };
    const Case cases[] = {{"down", "down up click"}, {"up", "down up click"}, {"click", "down up click"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ThrowOn);
        GameObject& faulty = Element(*CanvasObject, "Faulty", {0, 0}, {0, 0}, {100, 100}, {100, 100});
        faulty.AddComponent<Image>();
        auto& recorder = faulty.AddComponent<Recorder>();
        recorder.ThrowOn = c.ThrowOn;
        Logs->Clear();
        Clicks = 0;
        Press(faulty, Runner());
        EXPECT_EQ(recorder.Calls, c.Calls);
        const auto errors = Logs->Find(LogType::Error, "threw");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].Message.find("Faulty"), std::string::npos);
        EXPECT_NE(errors[0].Message.find(std::string(c.ThrowOn) + " broke"), std::string::npos);
        // Routing goes on: the next press clicks.
        EXPECT_FALSE(Ui().HasPress());
        Press(*Target, Runner());
        EXPECT_EQ(Clicks, 1);
        Destroy(faulty);
        Frame();
    }
}

TEST_F(Routing, AClickOnlyElementOnAButtonGetsTheClick) {
    // A label with a link, over the button's left half.
    GameObject& label = Element(*Target, "Label", {0, 0}, {0.5f, 1}, {0, 0});
    auto& text = label.AddComponent<Text>();
    text.FontSize = 20;
    text.SetText("<link=\"more\">more</link> and words");
    std::vector<std::string> links;
    text.LinkClicked.Subscribe([&](const std::string& id) { links.push_back(id); });
    const Vector2 link = *text.LinkScreenPoint("more");
    Engine->GetInput().Feed(InputEvent::PointerDown(link));
    Frame();
    // The button shows the press...
    EXPECT_TRUE(Target->GetComponent<Button>()->IsPressed());
    Engine->GetInput().Feed(InputEvent::PointerUp(link));
    Frame();
    // ...and the link takes the click.
    EXPECT_EQ(links, std::vector<std::string>{"more"});
    EXPECT_EQ(Clicks, 0);
    // On the label off its link, and beside the label, the button clicks as before.
    const Rect labelRect = label.GetComponent<RectTransform>()->ScreenRect();
    const Vector2 offLink[] = {{labelRect.x + labelRect.width - 2, labelRect.y + 2},
                               {labelRect.Center().x, labelRect.y + 2},
                               Target->GetComponent<RectTransform>()->ScreenRect().Center() + Vector2(50, 0)};
    for (const Vector2& at : offLink) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        ASSERT_FALSE(text.LinkIdAt(at));
        const int before = Clicks;
        PressAt(at, Runner());
        EXPECT_EQ(Clicks, before + 1);
    }
    EXPECT_EQ(links, std::vector<std::string>{"more"});
    // A press off the link released on it clicks neither.
    Engine->GetInput().Feed(InputEvent::PointerDown(offLink[0]));
    Frame();
    Engine->GetInput().Feed(InputEvent::PointerUp(link));
    Frame();
    EXPECT_EQ(Clicks, 3);
    EXPECT_EQ(links, std::vector<std::string>{"more"});

    // A custom click element under a button, too.
    GameObject& custom = Element(*Target, "Custom", {0.5f, 0}, {1, 1}, {0, 0});
    custom.AddComponent<Image>();
    auto& recorder = custom.AddComponent<Recorder>();
    recorder.ClickOnly = true;
    Press(custom, Runner());
    EXPECT_EQ(recorder.Calls, "click");
    EXPECT_EQ(Clicks, 3);
}

TEST_F(Routing, EveryClickSubscriberIsCalledAndEachThrowIsLoggedWithTheObject) {
    auto& button = *Target->GetComponent<Button>();
    button.OnClick.Subscribe([] { throw std::runtime_error("first broke"); });
    button.OnClick.Subscribe([] { throw std::runtime_error("second broke"); });
    int after = 0;
    button.OnClick.Subscribe([&] { ++after; });
    Logs->Clear();
    Press(*Target, Runner());
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(after, 1);
    const auto errors = Logs->Find(LogType::Error, "threw");
    ASSERT_EQ(errors.size(), 2u);
    for (const auto& [error, what] :
         {std::pair{errors[0], "first broke"}, std::pair{errors[1], "second broke"}}) {
        EXPECT_NE(error.Message.find("\"Target\""), std::string::npos) << error.Message;
        EXPECT_NE(error.Message.find(what), std::string::npos) << error.Message;
    }
    EXPECT_FALSE(Ui().HasPress());
}

TEST_F(Routing, EventsOfOnePollAreRoutedInTheirOrder) {
    auto& input = Engine->GetInput();
    const Vector2 at{500, 1000};
    // Two taps in one poll are two clicks.
    input.Feed(InputEvent::PointerDown(at));
    input.Feed(InputEvent::PointerUp(at));
    input.Feed(InputEvent::PointerDown(at));
    input.Feed(InputEvent::PointerUp(at));
    Frame();
    EXPECT_EQ(Clicks, 2);
    // A release and a new press in one poll: the click, then a press that is still held.
    input.Feed(InputEvent::PointerDown(at));
    Frame();
    input.Feed(InputEvent::PointerUp(at));
    input.Feed(InputEvent::PointerDown(at));
    Frame();
    EXPECT_EQ(Clicks, 3);
    EXPECT_TRUE(Target->GetComponent<Button>()->IsPressed());
    // A press that leaves the button before its release in the same poll does not click.
    input.Feed(InputEvent::PointerUp(Vector2{10, 10}));
    input.Feed(InputEvent::PointerDown(at));
    input.Feed(InputEvent::PointerMove({10, 10}));
    input.Feed(InputEvent::PointerUp());
    Frame();
    EXPECT_EQ(Clicks, 3);
}

TEST_F(Routing, PointerOverInterfaceIsWorkedOutOncePerPoll) {
    Engine->GetInput().Feed(InputEvent::PointerMove({500, 1000}));
    Frame();
    EXPECT_TRUE(Ui().IsPointerOverUi());
    // The answer holds until the next poll, whatever changes in between.
    CanvasObject->SetActive(false);
    EXPECT_TRUE(Ui().IsPointerOverUi());
    Frame();
    EXPECT_FALSE(Ui().IsPointerOverUi());
}

}  // namespace
}  // namespace engine::ui::test
