// A busy frame drawn through the window under Mesa's software renderer, 1280 x 720: run under
// an X server, e.g. LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24"
// build/default/bench/render_bench.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchEngine.h"
#include "bench/BusyLevel.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/camera/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MeshShape.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/window/Window.h"

namespace {

using namespace engine;

void Shape(GameObject& parent, render::ShapeKind kind, Vector3 at, Vector3 size, Color color) {
    GameObject& object = GameObject::Create("Part");
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    object.GetTransform().SetLocalPosition(at);
    auto& shape = object.AddComponent<render::MeshShape>();
    shape.Shape = kind;
    shape.Size = size;
    shape.Color = color;
}

// 30 enemies of five shapes each on a ground, 6 smoking wrecks, and an interface of
// `elements` images with a label on every tenth.
void BuildScene(int elements) {
    GameObject& eye = GameObject::Create("Camera");
    eye.GetTransform().SetPosition(Vector3(0, 12, -40));
    eye.GetTransform().SetRotation(Quaternion::Euler(15, 0, 0));
    Camera::SetMain(&eye.AddComponent<Camera>());
    GameObject& ground = GameObject::Create("Ground");
    Shape(ground, render::ShapeKind::Box, Vector3(0, -1, 0), Vector3(400, 2, 400), Color(0.4f, 0.55f, 0.3f));
    for (int i = 0; i < 30; ++i) {
        GameObject& tank = GameObject::Create("Tank");
        tank.GetTransform().SetPosition(
            Vector3(static_cast<float>(i % 10) * 8 - 36, 1, static_cast<float>(i / 10) * 12));
        Shape(tank, render::ShapeKind::Box, Vector3::Zero, Vector3(3, 1.2f, 5), Color(0.5f, 0.5f, 0.3f));
        Shape(tank, render::ShapeKind::Cylinder, Vector3(0, 1, 0), Vector3(2, 0.8f, 2),
              Color(0.45f, 0.45f, 0.28f));
        Shape(tank, render::ShapeKind::Capsule, Vector3(0, 1, 2), Vector3(0.4f, 3, 0.4f),
              Color(0.3f, 0.3f, 0.3f));
        Shape(tank, render::ShapeKind::Sphere, Vector3(-1.5f, -0.5f, 0), Vector3(1, 1, 1),
              Color(0.2f, 0.2f, 0.2f));
        Shape(tank, render::ShapeKind::Sphere, Vector3(1.5f, -0.5f, 0), Vector3(1, 1, 1),
              Color(0.2f, 0.2f, 0.2f));
        if (i % 5 == 0) tank.AddComponent<ParticleSystem>().Play();
    }
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>();
    auto font = ui::Font::FromFile("truetype/dejavu/DejaVuSans.ttf");
    for (int i = 0; i < elements; ++i) {
        GameObject& element = GameObject::Create("Element");
        element.GetTransform().SetParent(&canvas.GetTransform(), false);
        auto& rect = element.AddComponent<ui::RectTransform>();
        rect.AnchorMin = rect.AnchorMax = Vector2(0, 0);
        rect.SizeDelta = Vector2(60, 24);
        rect.AnchoredPosition =
            Vector2(static_cast<float>(40 + (i * 67) % 1200), static_cast<float>(20 + (i * 29) % 680));
        if (i % 10 == 9) {
            auto& text = element.AddComponent<ui::Text>();
            text.Font = font;
            text.FontSize = 18;
            text.SetText("Score " + std::to_string(i));
        } else {
            element.AddComponent<ui::Image>().Color = Color(1, 1, 1, 0.6f);
        }
    }
}

// The 1280 x 720 window the frames are drawn in; none (the benchmark skipped) without a display.
std::unique_ptr<platform::window::Window> OpenWindow(Engine& engine, benchmark::State& state) {
    platform::window::WindowSettings settings;
    settings.Title = "render-bench";
    settings.Width = 1280;
    settings.Height = 720;
    settings.Sound = false;
    std::string error;
    auto window = platform::window::Window::Open(engine, settings, error);
    if (!window) state.SkipWithError(("no window: " + error).c_str());
    return window;
}

void Count(platform::window::Window& window, benchmark::State& state) {
    state.counters["draw_calls"] = window.Renderer().DrawCalls();
    state.counters["ui_triangles"] = static_cast<double>(window.Renderer().InterfaceTriangles());
}

void BM_DrawBusyFrame(benchmark::State& state) {
    bench::BenchEngine bench({.Name = "render-bench", .Folders = bench::BenchFolders::Data});
    BuildScene(static_cast<int>(state.range(0)));
    auto window = OpenWindow(*bench.engine, state);
    if (!window) return;
    for (auto _ : state) {
        bench.Frame();
        // Reading a pixel waits for the frame to be finished.
        benchmark::DoNotOptimize(window->Renderer().ReadPixels(1, 1));
    }
    Count(*window, state);
}
BENCHMARK(BM_DrawBusyFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The busy level of the packaged templates, every actor in its shapes, seen through the gun's
// camera: one frame of logic and its drawing.
void BM_DrawBusyLevel(benchmark::State& state) {
    bench::BusyLevel level;
    auto window = OpenWindow(level.Engine(), state);
    if (!window) return;
    level.Settle();
    for (auto _ : state) {
        level.RefillUntimed(state);
        level.Frame();
        benchmark::DoNotOptimize(window->Renderer().ReadPixels(1, 1));
    }
    Count(*window, state);
}
BENCHMARK(BM_DrawBusyLevel)->Unit(benchmark::kMillisecond);

}  // namespace
