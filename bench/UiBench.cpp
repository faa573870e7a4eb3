// Routing one pointer press through a canvas of about 2,000 elements.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;
using namespace engine::ui;

// An engine on virtual clocks with its own data folder and the default resources.
struct Screen : bench::BenchEngine {
    int Clicks = 0;
    int Elements = 0;

    Screen()
        : BenchEngine({.Name = "ui-bench", .Folders = bench::BenchFolders::Data, .VirtualWallClock = true}) {
        engine->System<UiSystem>().SetScreenSize({1080, 1920});
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        // 20 panels of 10 rows of 9 buttons, each row and panel drawn too: 2,020 elements.
        for (int p = 0; p < 20; ++p) {
            GameObject& panel = Add(canvas, {0, 0}, {1, 1}, {-20, -20});
            panel.AddComponent<Image>();
            for (int r = 0; r < 10; ++r) {
                GameObject& row = Add(panel, {0, 0.1f * r}, {1, 0.1f * (r + 1)}, {});
                row.AddComponent<Image>().RaycastTarget = false;
                for (int b = 0; b < 9; ++b) {
                    GameObject& button = Add(row, {b / 9.0f, 0}, {(b + 1) / 9.0f, 1}, {-4, -4});
                    button.AddComponent<Image>();
                    button.AddComponent<Button>().OnClick.Subscribe([this] { ++Clicks; });
                }
            }
        }
    }

    GameObject& Add(GameObject& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta) {
        GameObject& object = GameObject::Create("E" + std::to_string(++Elements));
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        auto& rect = object.AddComponent<RectTransform>();
        rect.AnchorMin = anchorMin;
        rect.AnchorMax = anchorMax;
        rect.SizeDelta = sizeDelta;
        return object;
    }
};

// A press and release on a button: the topmost panel holds it, so the walk ends early.
void BM_RouteClickOnTopmostButton(benchmark::State& state) {
    Screen screen;
    UiSystem& ui = screen.engine->System<UiSystem>();
    const Vector2 point{540, 1000};
    for (auto _ : state) {
        ui.Route(true, true, false, point);
        ui.Route(false, false, true, point);
    }
    state.counters["elements"] = screen.Elements;
    if (screen.Clicks == 0) state.SkipWithError("no click landed");
}
BENCHMARK(BM_RouteClickOnTopmostButton)->Unit(benchmark::kMicrosecond);

// A press where nothing takes input: every element is visited (the worst case).
void BM_RoutePressThroughWholeTree(benchmark::State& state) {
    Screen screen;
    UiSystem& ui = screen.engine->System<UiSystem>();
    const Vector2 point{5, 5};  // outside every panel's inset
    for (auto _ : state) {
        ui.Route(true, true, false, point);
        ui.Route(false, false, true, point);
    }
    state.counters["elements"] = screen.Elements;
    if (ui.Raycast(point) != nullptr) state.SkipWithError("the point hit something");
}
BENCHMARK(BM_RoutePressThroughWholeTree)->Unit(benchmark::kMicrosecond);

}  // namespace
