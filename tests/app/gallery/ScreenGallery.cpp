// Photographs every screen of the game as it opens in the window, in the language the
// environment names (LANG), on the virtual clock and the same composition as the game
// executable: the consent prompt of a first start, answered by a tap on its button, then, in
// the game scene, the first level with its top bar, the map, the shop, the level-end popups, the rank-up, the
// loot box, the settings, rate-us, no-internet and update popups, one after the other, each opened the way
// the game opens it and closed before the next.
//
//   screen_gallery OUT_FOLDER SETTINGS_FILE DATA_FOLDER [--check-right-to-left]
//
// Writes OUT_FOLDER/<screen>.png; needs a display (tools/screen_gallery.sh starts one). With
// --check-right-to-left it also reads the top bar's level label off the level's frame: once the
// label is in a right-to-left script, its first letters must be drawn right of its last.
#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/IntegrationWiring.h"
#include "app/PackagedSettings.h"
#include "app/Packages.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/input/InputEvent.h"
#include "engine/log/Log.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/time/BackgroundWork.h"
#include "engine/time/VirtualClock.h"
#include "engine/time/VirtualWallClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/flow/GameUIManager.h"
#include "game/flow/LootBoxManager.h"
#include "game/ui/zeltmark/View.h"
#include "platform/window/Window.h"

namespace {

// How long a screen is given to open and settle before its picture is taken.
constexpr double SETTLE = 2.5;
constexpr double MAX_SECONDS = 300;

engine::GameObject* FindActive(const std::string& name) {
    for (engine::ui::RectTransform* rect :
         engine::Engine::Current().Scenes().FindObjectsByType<engine::ui::RectTransform>())
        if (rect->GetGameObject().Name() == name && rect->GetGameObject().ActiveInHierarchy())
            return &rect->GetGameObject();
    return nullptr;
}

engine::Vector2 CentreOf(engine::GameObject& object) {
    return engine::ui::RectOf(object)->ComputeScreenSpace().ScreenRect().Center();
}

struct Shot {
    std::string Name;
    std::function<void(game::GameUIManager&)> Open;
    std::function<void(game::GameUIManager&)> Close;
};

void ClosePopup(game::GameUIManager& ui, game::PopupType type) {
    ui.Screens().Close(type, false);
}

bool RightToLeftScript(std::uint32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFEFC);
}

// The top bar's level label on the frame just drawn (RGBA rows from the top): true when it is
// not in a right-to-left script yet (said so) or when its first letters' box, right of its
// last letters', holds their ink there; false, with the reason, otherwise.
bool CheckTopBarReadsRightToLeft(const std::vector<std::uint8_t>& pixels, int width, int height) {
    engine::ui::Text* label = nullptr;
    for (engine::ui::Text* text : engine::Engine::Current().Scenes().FindObjectsByType<engine::ui::Text>()) {
        const engine::Transform* parent = text->GetGameObject().GetTransform().Parent();
        if (text->GetGameObject().Name() == "Level" && parent && parent->GetGameObject().Name() == "Content")
            label = text;
    }
    if (!label) {
        std::cerr << "right to left: no top bar level label\n";
        return false;
    }
    std::vector<std::uint32_t> codes;
    engine::ui::DecodeUtf8(label->PlainText(), codes);
    if (std::none_of(codes.begin(), codes.end(), RightToLeftScript)) {
        std::cout << "right to left: waiting, the top bar's level label reads \"" << label->PlainText()
                  << "\"\n";
        return true;
    }
    // The first and the second half of its letters in reading order, each as one box (a single
    // thin letter may hold too little ink to tell), and the ink in them.
    std::vector<engine::Rect> letters;
    for (const auto& box : label->CharacterBoxes())
        if (box.Character < static_cast<int>(codes.size()) && RightToLeftScript(codes[box.Character]))
            letters.push_back(box.Box);
    auto unionOf = [](auto from, auto to) {
        engine::Rect out = *from;
        for (auto it = from; it != to; ++it)
            out =
                engine::Rect::MinMaxRect(std::min(out.x, it->x), std::min(out.y, it->y),
                                         std::max(out.XMax(), it->XMax()), std::max(out.YMax(), it->YMax()));
        return out;
    };
    const std::size_t half = letters.size() / 2;
    const std::optional<engine::Rect> first =
        half > 0 ? std::optional(unionOf(letters.begin(), letters.begin() + half)) : std::nullopt;
    const std::optional<engine::Rect> last =
        half > 0 ? std::optional(unionOf(letters.begin() + half, letters.end())) : std::nullopt;
    const engine::ui::ScreenSpace space = engine::ui::RectOf(label->GetGameObject())->ComputeScreenSpace();
    // Lit pixels: the label's light face, well above most of what its rectangle holds.
    auto brightness = [&](int x, int y) {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
        return (p[0] + p[1] + p[2]) / 3;
    };
    const engine::Rect area = space.ScreenRect();
    std::vector<int> levels;
    for (int y = std::max(0, static_cast<int>(area.y)); y < std::min(height, static_cast<int>(area.YMax()));
         ++y)
        for (int x = std::max(0, static_cast<int>(area.x));
             x < std::min(width, static_cast<int>(area.XMax())); ++x)
            levels.push_back(brightness(x, y));
    if (levels.empty()) levels.push_back(0);
    std::nth_element(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(levels.size() / 2),
                     levels.end());
    const int median = levels[levels.size() / 2];
    const int brightest = *std::max_element(levels.begin(), levels.end());
    const int lit = brightest - median > 30 ? (median + brightest) / 2 : 256;
    auto ink = [&](const engine::Rect& local) {
        const engine::Vector2 low = space.ToScreen(local.Min()), high = space.ToScreen(local.Max());
        int count = 0;
        for (int y = std::max(0, static_cast<int>(low.y)); y < std::min(height, static_cast<int>(high.y));
             ++y)
            for (int x = std::max(0, static_cast<int>(low.x)); x < std::min(width, static_cast<int>(high.x));
                 ++x)
                if (brightness(x, y) > lit) ++count;
        return count;
    };
    if (!first || !(first->Center().x > last->Center().x) || ink(*first) == 0 || ink(*last) == 0) {
        std::cerr << "right to left: the level label \"" << label->PlainText()
                  << "\" is not drawn right to left";
        if (first && last)
            std::cerr << " (first letters at x " << space.ToScreen(first->Center()).x << " with "
                      << ink(*first) << " lit pixels, last at x " << space.ToScreen(last->Center()).x
                      << " with " << ink(*last) << ")";
        std::cerr << "\n";
        return false;
    }
    std::cout << "right to left: the level label \"" << label->PlainText() << "\" reads right to left\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool checkRightToLeft = argc == 5 && std::string(argv[4]) == "--check-right-to-left";
    if (argc != 4 && !checkRightToLeft) {
        std::cerr << "usage: " << argv[0]
                  << " OUT_FOLDER SETTINGS_FILE DATA_FOLDER [--check-right-to-left]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    engine::Log::SetStderrLevel(engine::LogType::Warning);
    std::string error;
    engine::EngineSettings settings;
    if (!app::LoadPackagedSettings(settings, argv[2], error)) {
        std::cerr << error << "\n";
        return 2;
    }
    settings.DataFolder = argv[3];
    settings.RandomSeed = 7;
    engine::VirtualClock clock;
    engine::VirtualWallClock wallClock(clock);
    settings.FrameClock = &clock;
    settings.DeviceClock = &wallClock;
    engine::BackgroundWork::SetSettling(true);

    engine::Engine engine(std::move(settings));
    app::RegisterPackages(engine.GetRegistry());
    app::WireIntegrations(engine);
    platform::window::WindowSettings windowSettings;
    // The phone screen at half size: the interface scales to it, the pictures stay small.
    windowSettings.Width = 540;
    windowSettings.Height = 960;
    windowSettings.Sound = false;
    auto window = platform::window::Window::Open(engine, windowSettings, error);
    if (!window) {
        std::cerr << "no window: " << error << "\n";
        return 1;
    }
    engine.Boot("Init");

    const std::vector<Shot> shots = {
        {"map", [](game::GameUIManager& ui) { ui.ShowMap({}); },
         [](game::GameUIManager& ui) { ui.HideMap(); }},
        {"shop", [](game::GameUIManager& ui) { ui.ShowShopPopup({}); },
         [](game::GameUIManager& ui) { ClosePopup(ui, game::PopupType::Shop); }},
        {"victory", [](game::GameUIManager& ui) { ui.ShowVictoryPopup(150, {}, true); },
         [](game::GameUIManager& ui) { ClosePopup(ui, game::PopupType::Victory); }},
        {"defeat", [](game::GameUIManager& ui) { ui.ShowDefeatPopup(); },
         [](game::GameUIManager& ui) { ClosePopup(ui, game::PopupType::Defeat); }},
        {"rank-up", [](game::GameUIManager& ui) { ui.ShowRankUpPopup({}); },
         [](game::GameUIManager& ui) { ClosePopup(ui, game::PopupType::RankUp); }},
        {"loot-box",
         [](game::GameUIManager& ui) {
             game::LootBoxProgress progress;
             if (auto* boxes = game::LootBoxManager::Instance()) progress = boxes->GetLootBoxProgress(2);
             ui.ShowLootBoxPopup(progress);
         },
         [](game::GameUIManager& ui) { ClosePopup(ui, game::PopupType::LootBox); }},
        {"settings", [](game::GameUIManager& ui) { ui.Screens().Open(game::PopupType::Settings, {}); },
         [](game::GameUIManager& ui) { ClosePopup(ui, game::PopupType::Settings); }},
        {"rate-us", [](game::GameUIManager& ui) { ui.ShowRateUsPopup({}); },
         [](game::GameUIManager& ui) { ClosePopup(ui, game::PopupType::RateUs); }},
        {"no-internet", [](game::GameUIManager& ui) { ui.ToggleNoInternetConnectionPopup(true); },
         [](game::GameUIManager& ui) { ui.ToggleNoInternetConnectionPopup(false); }},
        // The update offer belongs to the start-up scene, where a newer published version opens
        // it; here its packaged template is shown on a canvas of its own over the game.
        {"update",
         [](game::GameUIManager&) {
             auto tree =
                 engine::Engine::Current().GetResources().Load<engine::Template>("Screens/ForceUpdatePopup");
             if (!tree) return;
             engine::GameObject& canvas = engine::GameObject::Create("Update canvas");
             canvas.AddComponent<engine::ui::RectTransform>();
             auto& scaler = canvas.AddComponent<engine::ui::Canvas>();
             scaler.ReferenceResolution = engine::Vector2(1080, 1920);
             scaler.MatchWidthOrHeight = 1;
             scaler.SortOrder = 50;
             engine::GameObject& popup = engine::Instantiate(*tree, &canvas.GetTransform());
             for (game::View* view : popup.GetComponentsInChildren<game::View>(true)) view->Open();
         },
         {}},
    };

    // Consent first, then each shot: wait, open, settle, photograph, close.
    enum class Step { Consent, Tapping, Game, Done };
    Step step = Step::Consent;
    std::size_t next = 0;
    double waitUntil = 0;
    bool opened = false, failed = false;
    // The frame drawn again and read before the window shows it (a shown frame's buffer is
    // undefined), written as a PNG; its pixels are kept for the checks.
    std::vector<std::uint8_t> frame;
    auto take = [&](const std::string& name) {
        window->Renderer().Draw(window->Width(), window->Height());
        frame = window->Renderer().ReadPixels(window->Width(), window->Height());
        std::string why;
        if (!engine::render::WritePng(out / (name + ".png"), window->Width(), window->Height(), frame, why)) {
            std::cerr << name << ": " << why << "\n";
            failed = true;
        } else {
            std::cout << "gallery: " << name << "\n";
        }
    };
    engine::RunLimits limits;
    limits.MaxSeconds = MAX_SECONDS;
    limits.AfterFrame = [&] {
        const double now = engine.GetTime().RealtimeSinceStartup();
        if (now < waitUntil) return;
        switch (step) {
            case Step::Consent:
                if (engine::GameObject* ok = FindActive("OkButton")) {
                    if (waitUntil == 0) {
                        waitUntil = now + SETTLE;
                        return;
                    }
                    take("consent");
                    engine.GetInput().Feed(engine::InputEvent::PointerDown(CentreOf(*ok)));
                    step = Step::Tapping;
                    waitUntil = now + 0.1;
                }
                return;
            case Step::Tapping:
                engine.GetInput().Feed(engine::InputEvent::PointerUp());
                step = Step::Game;
                waitUntil = now + 6;  // the game scene loads and its first level starts
                return;
            case Step::Game: {
                auto* ui = engine.Scenes().FindFirstObjectByType<game::GameUIManager>();
                if (!ui) return;
                if (next >= shots.size()) {
                    step = Step::Done;
                    engine.GetInput().Feed(engine::InputEvent::Quit());
                    return;
                }
                const Shot& shot = shots[next];
                // The level runs with its top bar in view before the first screen opens.
                if (next == 0 && !opened) {
                    take("level");
                    if (checkRightToLeft &&
                        !CheckTopBarReadsRightToLeft(frame, window->Width(), window->Height()))
                        failed = true;
                }
                if (!opened) {
                    shot.Open(*ui);
                    opened = true;
                    waitUntil = now + SETTLE;
                    return;
                }
                take(shot.Name);
                if (shot.Close) shot.Close(*ui);
                opened = false;
                ++next;
                waitUntil = now + 1.0;
                return;
            }
            case Step::Done:
                return;
        }
    };
    engine.Run(limits);
    const bool done = step == Step::Done;
    engine.Shutdown();
    if (!done) {
        std::cerr << "the gallery stopped before its last screen (" << next << " taken)\n";
        return 1;
    }
    return failed ? 1 : 0;
}
