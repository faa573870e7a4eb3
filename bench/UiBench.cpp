// Routing one pointer press through a canvas of about 2,000 elements, asking whether the
// pointer is over the interface, and laying out a 2,000-character paragraph.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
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

std::vector<Input::PointerEvent> Tap(Vector2 point) {
    return {{Input::PointerEvent::Kind::Down, point}, {Input::PointerEvent::Kind::Up, point}};
}

// A press and release on a button: the topmost panel holds it, so the walk ends early.
void BM_RouteClickOnTopmostButton(benchmark::State& state) {
    Screen screen;
    UiSystem& ui = screen.engine->System<UiSystem>();
    const Vector2 point{540, 1000};
    for (auto _ : state) {
        ui.Route(Tap(point));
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
        ui.Route(Tap(point));
    }
    state.counters["elements"] = screen.Elements;
    if (ui.Raycast(point) != nullptr) state.SkipWithError("the point hit something");
}
BENCHMARK(BM_RoutePressThroughWholeTree)->Unit(benchmark::kMicrosecond);

// The player's input asks every frame; within one poll the answer is kept.
void BM_PointerOverInterfaceWithinAPoll(benchmark::State& state) {
    Screen screen;
    UiSystem& ui = screen.engine->System<UiSystem>();
    screen.engine->GetInput().Feed(InputEvent::PointerMove({5, 5}));
    screen.engine->RunFrame();
    for (auto _ : state) benchmark::DoNotOptimize(ui.IsPointerOverUi());
}
BENCHMARK(BM_PointerOverInterfaceWithinAPoll)->Unit(benchmark::kNanosecond);

// About 2,000 characters of a consent-like paragraph with two links.
std::string Paragraph() {
    std::string text;
    while (RichText::Parse(text, 36).CharacterCount < 2000)
        text +=
            "We use data to improve the game and to show ads. Read our <link=\"privacy\">Privacy "
            "Policy</link> and the <link=\"terms\">Terms of Service</link> before you play. ";
    return text;
}

std::shared_ptr<Font> Latin() {
    return Font::FromFile("truetype/dejavu/DejaVuSans.ttf");
}

// Shaping (HarfBuzz), ordering (FriBidi) and wrapping at 600 units: what a label does when
// its text or font changed (into the memory it keeps).
void BM_LayOutParagraph(benchmark::State& state) {
    const auto font = Latin();
    if (!font->IsLoaded()) state.SkipWithError("the font did not load");
    const RichTextDocument document = RichText::Parse(Paragraph(), 36);
    TextLayoutSettings settings;
    settings.Area = Rect(0, 0, 600, 4000);
    ShapedText shaped;
    TextLayout layout;
    for (auto _ : state) {
        TextLayoutEngine::Shape(document, font.get(), shaped);
        TextLayoutEngine::LayOut(shaped, settings, layout);
        benchmark::DoNotOptimize(layout.Glyphs.data());
    }
    state.counters["characters"] = document.CharacterCount;
}
BENCHMARK(BM_LayOutParagraph)->Unit(benchmark::kMicrosecond);

// The same work on text never laid out before (words the font's store of shaped words has not
// seen): a new message, a name, a language switched to.
void BM_LayOutNewParagraph(benchmark::State& state) {
    const auto font = Latin();
    if (!font->IsLoaded()) state.SkipWithError("the font did not load");
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter('a', 'z'), length(2, 9);
    std::vector<RichTextDocument> documents;
    for (int i = 0; i < 256; ++i) {
        std::string text;
        while (text.size() < 2000) {
            for (int n = length(random); n > 0; --n) text += static_cast<char>(letter(random));
            text += ' ';
        }
        documents.push_back(RichText::Parse(text, 36));
    }
    TextLayoutSettings settings;
    settings.Area = Rect(0, 0, 600, 4000);
    ShapedText shaped;
    TextLayout layout;
    std::size_t next = 0;
    for (auto _ : state) {
        TextLayoutEngine::Shape(documents[next++ % documents.size()], font.get(), shaped);
        TextLayoutEngine::LayOut(shaped, settings, layout);
        benchmark::DoNotOptimize(layout.Glyphs.data());
    }
    state.counters["characters"] = documents.front().CharacterCount;
}
BENCHMARK(BM_LayOutNewParagraph)->Unit(benchmark::kMicrosecond);

// Wrapping again only: what a label does when its width changed.
void BM_RewrapParagraph(benchmark::State& state) {
    const auto font = Latin();
    const ShapedText shaped = TextLayoutEngine::Shape(RichText::Parse(Paragraph(), 36), font.get());
    TextLayoutSettings settings;
    settings.Area = Rect(0, 0, 600, 4000);
    TextLayout layout;
    for (auto _ : state) {
        TextLayoutEngine::LayOut(shaped, settings, layout);
        benchmark::DoNotOptimize(layout.Glyphs.data());
    }
}
BENCHMARK(BM_RewrapParagraph)->Unit(benchmark::kMicrosecond);

// A label asked for its layout (a hit test, a draw) with nothing changed: no new layout.
void BM_UnchangedLabelLayout(benchmark::State& state) {
    Screen screen;
    GameObject& object = GameObject::Create("Label");
    auto& rect = object.AddComponent<RectTransform>();
    rect.SizeDelta = {600, 4000};
    auto& label = object.AddComponent<Text>();
    label.SetFont(Latin());
    label.SetText(Paragraph());
    label.Layout();
    for (auto _ : state) benchmark::DoNotOptimize(&label.Layout());
    if (label.LayoutCount() != 1) state.SkipWithError("the label was laid out again");
}
BENCHMARK(BM_UnchangedLabelLayout)->Unit(benchmark::kNanosecond);

}  // namespace
