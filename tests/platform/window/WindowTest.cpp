#include "platform/window/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/ImageEffect.h"
#include "engine/camera/WorldTextLabel.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MeshShape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/core/EngineFixture.h"

namespace platform::window::test {
namespace {

using namespace engine;

constexpr int WIDTH = 320, HEIGHT = 240;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A window over an engine on a virtual clock, with a camera ten units before the origin
// looking along +z and one canvas at scale 1.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() : Harness({.Resources = "assets/resources", .Tag = "platform-window"}) {}

    void SetUp() override {
        GameObject& cameraObject = GameObject::Create("Camera");
        cameraObject.GetTransform().SetPosition(Vector3(0, 0, -10));
        MainCamera = &cameraObject.AddComponent<Camera>();
        Camera::SetMain(MainCamera);

        CanvasObject = &GameObject::Create("Canvas");
        CanvasObject->AddComponent<ui::RectTransform>();
        CanvasObject->AddComponent<ui::Canvas>();
    }

    void OpenWindow(const std::string& title) {
        WindowSettings settings;
        settings.Title = title;
        settings.Width = WIDTH;
        settings.Height = HEIGHT;
        std::string error;
        Display = Window::Open(*Harness.Engine, settings, error);
        ASSERT_TRUE(Display) << error;
        ASSERT_EQ(Display->Width(), WIDTH);
        ASSERT_EQ(Display->Height(), HEIGHT);
    }

    // An element anchored at the canvas's bottom left: its rectangle in screen pixels.
    GameObject& Element(const std::string& name, Rect screen) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetParent(&CanvasObject->GetTransform(), false);
        auto& rect = object.AddComponent<ui::RectTransform>();
        rect.AnchorMin = rect.AnchorMax = rect.Pivot = Vector2(0, 0);
        rect.SizeDelta = screen.Size();
        rect.AnchoredPosition = screen.Position();
        return object;
    }

    ui::Image& Square(const std::string& name, Rect screen, Color color) {
        auto& image = Element(name, screen).AddComponent<ui::Image>();
        image.Color = color;
        return image;
    }

    void Shape(Vector3 position, render::ShapeKind kind, Color color) {
        GameObject& object = GameObject::Create("Shape");
        object.GetTransform().SetPosition(position);
        auto& shape = object.AddComponent<render::MeshShape>();
        shape.Shape = kind;
        shape.Size = Vector3(2, 2, 2);
        shape.Color = color;
    }

    // The pixel at a screen point (origin bottom left) of the last frame.
    Rgb At(Vector2 point) const {
        const int x = static_cast<int>(point.x), y = HEIGHT - 1 - static_cast<int>(point.y);
        const std::size_t at = (static_cast<std::size_t>(y) * WIDTH + x) * 4;
        return {Pixels[at], Pixels[at + 1], Pixels[at + 2]};
    }

    // The frames go through the window as the game's do; once the window has shown a frame,
    // its buffer's content is undefined, so the last one is drawn again and read before it is
    // shown.
    void DrawFrames(int count = 2) {
        for (int i = 0; i < count; ++i) Harness.Frame();
        Display->Renderer().Draw(WIDTH, HEIGHT);
        Pixels = Display->Renderer().ReadPixels(WIDTH, HEIGHT);
    }

    engine::test::EngineHarness Harness;
    std::unique_ptr<Window> Display;
    Camera* MainCamera = nullptr;
    GameObject* CanvasObject = nullptr;
    std::vector<std::uint8_t> Pixels;
};

// The sky is blue, paler towards the horizon: bright, and bluer than it is red.
bool IsSky(Rgb c) {
    return c.b > 180 && c.b > c.r + 20 && c.g > c.r;
}

TEST_F(WindowTest, DrawsTheWorldThroughTheCameraAndTheInterfaceOnTop) {
    // First: the camera projects onto the window's screen.
    OpenWindow("window-test-scene");
    Shape(Vector3(-3, 0, 0), render::ShapeKind::Box, Color::Red);
    Shape(Vector3(3, 0, 0), render::ShapeKind::Sphere, Color::Green);
    const Vector2 red = MainCamera->WorldToScreenPoint(Vector3(-3, 0, 0));
    const Vector2 green = MainCamera->WorldToScreenPoint(Vector3(3, 0, 0));
    // A small yellow square over the top of the red box, and a blue one over nothing.
    Square("Over the box", Rect(red.x - 4, red.y + 10, 8, 8), Color(1, 1, 0));
    Square("Corner", Rect(280, 200, 30, 30), Color::Blue);
    DrawFrames();

    // Where the camera's projection puts the shapes' centres, they are drawn, lit.
    const Rgb onRed = At(red), onGreen = At(green);
    EXPECT_GT(onRed.r, 120);
    EXPECT_LT(onRed.g, 40);
    EXPECT_GT(onGreen.g, 120);
    EXPECT_LT(onGreen.r, 40);
    // Left of the box, right of the sphere and between them: the sky.
    EXPECT_TRUE(IsSky(At({red.x - 40, red.y})));
    EXPECT_TRUE(IsSky(At({WIDTH / 2.0f, HEIGHT / 2.0f})));
    EXPECT_TRUE(IsSky(At({green.x + 40, green.y})));
    // The interface covers the world.
    const Rgb yellow = At({red.x, red.y + 14});
    EXPECT_GT(yellow.r, 240);
    EXPECT_GT(yellow.g, 240);
    EXPECT_LT(yellow.b, 20);
    const Rgb blue = At({295, 215});
    EXPECT_LT(blue.r, 20);
    EXPECT_GT(blue.b, 240);
    // The world and the interface go in four draw calls: the sky, one a mesh, one for the
    // interface.
    EXPECT_EQ(Display->Renderer().DrawCalls(), 4);
}

TEST_F(WindowTest, AnotherCameraDrawsItsViewInItsRectangleUnderTheInterface) {
    OpenWindow("window-test-inset");
    // The main camera sees two red boxes, one of them in the window's top right quarter; a
    // second camera, far off to the side, draws its green box in that quarter, with a blue
    // square of the interface over its corner.
    Shape(Vector3(-3, 0, 0), render::ShapeKind::Box, Color::Red);
    Shape(Vector3(2.5f, 1.5f, 0), render::ShapeKind::Box, Color::Red);
    Shape(Vector3(100, 0, 0), render::ShapeKind::Box, Color::Green);
    GameObject& mapObject = GameObject::Create("Map");
    mapObject.GetTransform().SetPosition(Vector3(100, 0, -6));
    auto& map = mapObject.AddComponent<Camera>();
    map.ViewportRect = Rect(0.5f, 0.5f, 0.5f, 0.5f);
    Square("Over the map", Rect(WIDTH - 20, HEIGHT - 20, 20, 20), Color::Blue);
    DrawFrames();

    const Rgb outside = At(MainCamera->WorldToScreenPoint(Vector3(-3, 0, 0)));
    EXPECT_GT(outside.r, 120);
    EXPECT_LT(outside.g, 40);
    // The second view covers the main one in its rectangle: the red box there is gone under
    // the second camera's sky.
    const Rgb covered = At(MainCamera->WorldToScreenPoint(Vector3(2.5f, 1.5f, 0)));
    EXPECT_GT(covered.b, covered.r - 5);
    EXPECT_GT(covered.g, 100);
    const Vector2 mapCentre = map.WorldToScreenPoint(Vector3(100, 0, 0));
    EXPECT_NEAR(mapCentre.x, WIDTH * 0.75f, 0.01f);
    EXPECT_NEAR(mapCentre.y, HEIGHT * 0.75f, 0.01f);
    const Rgb inset = At(mapCentre);
    EXPECT_GT(inset.g, 120);
    EXPECT_LT(inset.r, 40);
    const Rgb corner = At({WIDTH - 10, HEIGHT - 10});
    EXPECT_LT(corner.r, 20);
    EXPECT_GT(corner.b, 240);
}

TEST_F(WindowTest, DrawsTextWhereItsLayoutPutsTheCharacters) {
    GameObject& label = Element("Label", Rect(20, 100, 280, 60));
    auto& text = label.AddComponent<ui::Text>();
    text.Font = ui::Font::FromFile("truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(text.Font->IsLoaded());
    text.FontSize = 40;
    text.Color = Color::Black;
    text.SetText("H I");
    OpenWindow("window-test-text");
    DrawFrames();

    const ui::ScreenSpace space = ui::RectOf(label)->ComputeScreenSpace();
    const auto boxes = text.CharacterBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    auto darkIn = [&](Rect local) {
        int dark = 0;
        const Vector2 low = space.ToScreen(local.Min()), high = space.ToScreen(local.Max());
        for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y)
            for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x)
                if (At({static_cast<float>(x), static_cast<float>(y)}).r < 60) ++dark;
        return dark;
    };
    // The letters' boxes hold ink; the space between them and the label past them do not.
    EXPECT_GT(darkIn(boxes[0].Box), 40);
    EXPECT_GT(darkIn(boxes[2].Box), 20);
    Rect between = boxes[1].Box;
    between.x += 2;
    between.width -= 4;
    EXPECT_EQ(darkIn(between), 0);
    const Rect past = Rect::MinMaxRect(boxes[2].Box.XMax() + 2, boxes[2].Box.y, boxes[2].Box.XMax() + 60,
                                       boxes[2].Box.YMax());
    EXPECT_EQ(darkIn(past), 0);
}

TEST_F(WindowTest, GroupOpacityAndMasksShapeWhatIsDrawn) {
    GameObject& clipper = Element("Mask", Rect(100, 100, 40, 40));
    clipper.AddComponent<ui::RectMask>();
    GameObject& wide = GameObject::Create("Wide");
    wide.GetTransform().SetParent(&clipper.GetTransform(), false);
    auto& rect = wide.AddComponent<ui::RectTransform>();
    rect.SizeDelta = Vector2(200, 20);
    wide.AddComponent<ui::Image>().Color = Color::Black;

    GameObject& faded = Element("Faded", Rect(20, 20, 40, 40));
    faded.AddComponent<ui::CanvasGroup>().Alpha = 0.5f;
    faded.AddComponent<ui::Image>().Color = Color::Black;
    OpenWindow("window-test-mask");
    DrawFrames();

    EXPECT_LT(At({120, 120}).r, 10);    // inside the mask
    EXPECT_TRUE(IsSky(At({90, 120})));  // the image goes on past the mask: clipped
    EXPECT_TRUE(IsSky(At({150, 120})));
    const Rgb half = At({40, 40}), sky = At({80, 40});
    EXPECT_NEAR(half.r, sky.r / 2, 6);  // half of the sky beside it shows through
    EXPECT_NEAR(half.b, sky.b / 2, 6);
}

TEST_F(WindowTest, AMouseClickThroughTheWindowPressesAButton) {
    GameObject& buttonObject = Element("Button", Rect(100, 60, 80, 40));
    buttonObject.AddComponent<ui::Image>().Color = Color::White;
    auto& button = buttonObject.AddComponent<ui::Button>();
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });
    OpenWindow("window-test-click");
    DrawFrames();

    // XTest through xdotool: the click goes through the X server, as a user's would. The
    // button's centre (140, 80) from the bottom is (140, 159) from the window's top.
    const std::string command =
        "xdotool search --sync --name '^window-test-click$' mousemove --window %1 140 159 click 1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (int frame = 0; frame < 200 && clicks == 0; ++frame) Harness.Frame();
    EXPECT_EQ(clicks, 1);
}

// Writes down the application notifications it gets, where the record outlives it.
class AppEventListener : public Component {
public:
    std::vector<std::string>* Heard = nullptr;

protected:
    void OnApplicationPause(bool paused) override { Heard->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Heard->push_back("quit"); }
};

SDL_Event WindowEvent(const Window& window, Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = window.WindowId();
    return event;
}

TEST_F(WindowTest, MinimisingPausesAndClosingEndsTheRunWithTheQuitNotifications) {
    std::vector<std::string> heard;
    GameObject::Create("Listener").AddComponent<AppEventListener>().Heard = &heard;
    OpenWindow("window-test-close");
    DrawFrames(1);
    // Restored from maximised: never paused, so no resume either.
    for (Uint8 what : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event event = WindowEvent(*Display, what);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    Harness.Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_FALSE(Harness.Engine->QuitRequested());

    SDL_Event close = WindowEvent(*Display, SDL_WINDOWEVENT_CLOSE);
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    Harness.Frame();
    EXPECT_TRUE(Harness.Engine->QuitRequested());
    // The notifications come with the shutdown that follows the run.
    Harness.Engine->Shutdown();
    EXPECT_EQ(heard.back(), "quit");
}

TEST_F(WindowTest, TheScreenEffectIsAShaderPassFedItsNamedProperties) {
    auto& effect = MainCamera->GetGameObject().AddComponent<ImageEffect>();
    effect.Shader = "Vignette";
    effect.SetFloat("_VignettePower", 6.0f);
    effect.SetColor("_VignetteColor", Color::Black);
    Square("Interface", Rect(0, 0, 20, 20), Color::White);
    OpenWindow("window-test-effect");
    DrawFrames();
    EXPECT_TRUE(IsSky(At({WIDTH / 2.0f, HEIGHT / 2.0f})));  // the middle is untouched
    const Rgb corner = At({WIDTH - 2.0f, HEIGHT - 2.0f});
    EXPECT_LT(corner.r + corner.g + corner.b, 30);
    // The interface is drawn over the effect, not through it.
    EXPECT_EQ(At({5, 5}).r, 255);

    effect.SetFloat("_VignettePower", 0.0f);
    DrawFrames(1);
    EXPECT_TRUE(IsSky(At({WIDTH - 2.0f, HEIGHT - 2.0f})));
}

TEST_F(WindowTest, WorldLabelsAreDrawnWhereTheirObjectProjects) {
    GameObject& tag = GameObject::Create("Tag");
    auto& label = tag.AddComponent<WorldTextLabel>();
    label.Text = "MMM";
    label.TextColor = Color::Black;
    label.FontSize = 1.0f;
    OpenWindow("window-test-label");
    DrawFrames();
    int dark = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 130; x < 190; ++x)
            if (At({static_cast<float>(x), static_cast<float>(y)}).r < 60) ++dark;
    EXPECT_GT(dark, 100);  // about the centre, where the origin projects
    EXPECT_TRUE(IsSky(At({20, 120})));
}

}  // namespace
}  // namespace platform::window::test
