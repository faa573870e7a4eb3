#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/IntegrationWiring.h"
#include "app/Options.h"
#include "app/PackagedSettings.h"
#include "app/Packages.h"
#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/time/BackgroundWork.h"
#include "engine/time/VirtualClock.h"
#include "engine/time/VirtualWallClock.h"
#include "platform/window/Window.h"

namespace {

std::atomic<bool> stopRequested{false};

void RequestStop(int) {
    stopRequested = true;
}

engine::LogType ToLogType(const std::string& level) {
    if (level == "warning") return engine::LogType::Warning;
    if (level == "error") return engine::LogType::Error;
    return engine::LogType::Info;
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything is read, so that a stop asked for during start-up still ends cleanly.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    // A closed log reader (game | head) must not end the game before its stores are saved.
    std::signal(SIGPIPE, SIG_IGN);
    // A stop also ends a wait for a network answer.
    engine::BackgroundWork::SetStopFlag(&stopRequested);

    const std::string program = argc > 0 ? argv[0] : "game";
    std::string error;
    auto options = app::ParseOptions(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), error);
    if (!options) {
        std::cerr << program << ": " << error << "\n\n" << app::Usage(program);
        return 2;
    }
    if (options->Help) {
        std::cout << app::Usage(program);
        return 0;
    }
    engine::Log::SetStderrLevel(ToLogType(options->LogLevel));

    engine::EngineSettings settings;
    if (!app::LoadPackagedSettings(settings, options->SettingsFile, error)) {
        std::cerr << program << ": " << error << "\n";
        return 2;
    }
    std::optional<engine::InputScript> script;
    if (!options->InputScript.empty()) {
        script = engine::InputScript::Load(options->InputScript, &error);
        if (!script) {
            std::cerr << program << ": " << error << "\n";
            return 2;
        }
    }

    settings.DataFolder = options->DataFolder.empty()
                              ? engine::DataFolders::DefaultPersistentDataPath(settings.AppId)
                              : options->DataFolder;
    if (settings.DataFolder.empty()) {
        std::cerr << program
                  << ": no data folder: HOME (or XDG_DATA_HOME) is not set to an absolute path; "
                     "give one with --data DIR\n";
        return 2;
    }
    auto lock = engine::DataFolderLock::Acquire(settings.DataFolder, error);
    if (!lock) {
        std::cerr << program << ": " << error << "\n";
        return 1;
    }

    settings.RandomSeed = options->Seed;
    engine::VirtualClock virtualClock;
    // The device's calendar moves on with the virtual frame clock, as it would in real time.
    engine::VirtualWallClock virtualWallClock(virtualClock);
    if (options->VirtualClock) {
        settings.FrameClock = &virtualClock;
        settings.DeviceClock = &virtualWallClock;
        // A virtual run repeats exactly: network answers are awaited where they are asked for.
        engine::BackgroundWork::SetSettling(true);
    }

    engine::Engine engine(std::move(settings));
    if (script) engine.GetInput().SetScript(std::move(*script));
    app::RegisterPackages(engine.GetRegistry());
    app::WireIntegrations(engine);

    // Opened before the first scene, so that its objects see the window's screen size.
    std::unique_ptr<platform::window::Window> window;
    if (app::WantsWindow(*options)) {
        platform::window::WindowSettings windowSettings;
        windowSettings.ScreenshotFile = options->ScreenshotFile;
        windowSettings.ScreenshotFrame = options->MaxFrames;
        window = platform::window::Window::Open(engine, windowSettings, error);
        if (!window) {
            // Asked for outright, a window that cannot open ends the run; a display that is
            // only named in the environment falls back to a headless run.
            if (options->Headless.has_value()) {
                std::cerr << program << ": " << error << "\n";
                return 1;
            }
            engine::Log::Warning("No window (" + error + "); running headless.");
        }
    }
    engine.Boot("Init");

    engine::RunLimits limits;
    limits.MaxFrames = options->MaxFrames;
    limits.MaxSeconds = options->MaxSeconds;
    limits.StopRequested = &stopRequested;
    const auto frames = engine.Run(limits);
    // Closing the window ends the run like a quit: the quit notifications run and the stores
    // are flushed here, before the window goes.
    engine.Shutdown();
    const std::vector<std::string> unsaved = engine.UnsavedStores();
    std::string screenshotError;
    if (window && !options->ScreenshotFile.empty() && !window->ScreenshotWritten())
        screenshotError =
            window->ScreenshotError().empty() ? "the run ended before that frame" : window->ScreenshotError();
    window.reset();
    engine::Log::Info("Stopped after " + std::to_string(frames) + " frames.");
    if (!screenshotError.empty()) {
        std::cerr << program << ": no screenshot written: " << screenshotError << "\n";
        return 1;
    }
    if (!unsaved.empty()) {
        std::cerr << program << ": the player's data could not be written to";
        for (const std::string& store : unsaved) std::cerr << " '" << store << "'";
        std::cerr << " (see the log)\n";
        return 1;
    }
    return 0;
}
