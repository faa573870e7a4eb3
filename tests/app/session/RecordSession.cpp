// Plays a session of the game, on the virtual clock and the same composition as the game
// executable, with a player that sees the screen and moves a finger, and writes that finger down
// as an input script. The game replaying the script with the same settings, seed and data
// folder plays the same session.
//
//   session_recorder DATA_FOLDER SETTINGS_FILE SEED SCRIPT_OUT [resume | watch SECONDS | tour LANGUAGE_FILE
//   CODE]
//
// The first session starts on an empty data folder; "resume" plays the next start on the
// folder a first session left: it opens the settings at the level it resumes on, looks at what
// they show, and quits; "watch" answers what the screens ask for SECONDS, then quits; "tour"
// goes once through consent, settings, a lost and continued level, a win and the shop, and
// names every drawn line of text that is not in the language CODE (exit status 3).
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "app/IntegrationWiring.h"
#include "app/PackagedSettings.h"
#include "app/Packages.h"
#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"
#include "engine/log/Log.h"
#include "engine/time/BackgroundWork.h"
#include "engine/time/VirtualClock.h"
#include "engine/time/VirtualWallClock.h"
#include "tests/app/session/ForeignTexts.h"
#include "tests/app/session/ScriptRecorder.h"
#include "tests/app/session/SessionPlayer.h"

namespace {

// Ample for the plan; a session still running then has gone wrong.
constexpr double MAX_SECONDS = 1800;

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 5 ? argv[5] : "";
    const bool resume = argc == 6 && mode == "resume";
    const bool watch = argc == 7 && mode == "watch";
    const bool tour = argc == 8 && mode == "tour";
    if (argc != 5 && !resume && !watch && !tour) {
        std::cerr << "usage: " << argv[0]
                  << " DATA_FOLDER SETTINGS_FILE SEED SCRIPT_OUT [resume | watch SECONDS | tour "
                     "LANGUAGE_FILE CODE]\n";
        return 2;
    }
    engine::Log::SetStderrLevel(engine::LogType::Info);
    std::string error;
    engine::EngineSettings settings;
    if (!app::LoadPackagedSettings(settings, argv[2], error)) {
        std::cerr << error << "\n";
        return 2;
    }
    settings.DataFolder = argv[1];
    settings.RandomSeed = static_cast<std::uint32_t>(std::stoul(argv[3]));
    engine::VirtualClock clock;
    engine::VirtualWallClock wallClock(clock);
    settings.FrameClock = &clock;
    settings.DeviceClock = &wallClock;
    engine::BackgroundWork::SetSettling(true);

    engine::Engine engine(std::move(settings));
    app::RegisterPackages(engine.GetRegistry());
    app::WireIntegrations(engine);
    engine.Boot("Init");

    game::test::SessionPlayer::Plan plan;
    if (resume)
        plan = {
            .Wins = 5, .LoseAndContinueAt = -1, .SettingsAt = 5, .ChangeSettings = false, .ShopAfter = -1};
    if (watch)
        plan = {.Wins = 0,
                .LoseAndContinueAt = -1,
                .SettingsAt = -1,
                .ShopAfter = -1,
                .Seconds = std::stod(argv[6])};
    if (tour)
        plan = {.Wins = 1, .LoseAndContinueAt = 0, .SettingsAt = 0, .ChangeSettings = false, .ShopAfter = 1};
    std::optional<game::test::ForeignTexts> foreign;
    if (tour) foreign.emplace(engine, argv[6], argv[7]);
    if (foreign && !foreign->Loaded()) {
        std::cerr << "no texts in " << argv[6] << "\n";
        return 2;
    }
    game::test::SessionPlayer player(engine, plan);
    game::test::ScriptRecorder recorder;
    // The player's finger goes in before each frame and is written down after it; once the
    // plan is carried out the player quits, as the script's last line will.
    engine::RunLimits limits;
    limits.MaxSeconds = MAX_SECONDS;
    bool quit = false;
    limits.BeforeFrame = [&] {
        if (!player.Done()) player.Step();
        if (player.Done() && !quit) {
            quit = true;
            engine.GetInput().Feed(engine::InputEvent::Quit());
        }
    };
    limits.AfterFrame = [&] {
        if (foreign) foreign->Check();
        recorder.RecordFrame(engine.GetInput(), engine.GetTime().RealtimeSinceStartup());
        if (quit && !recorder.Quitted()) recorder.Quit(engine.GetTime().RealtimeSinceStartup());
    };
    engine.Run(limits);
    for (const std::string& step : player.Steps()) std::cout << "session: " << step << "\n";
    const bool done = player.Done();
    engine.Shutdown();
    if (!recorder.Save(argv[4], error)) {
        std::cerr << error << "\n";
        return 1;
    }
    if (foreign) {
        std::cout << "tour: " << foreign->Seen().size() << " lines of text drawn\n";
        for (const std::string& line : foreign->Found()) std::cout << "foreign text: " << line << "\n";
    }
    if (!done) {
        std::cerr << "the session was not over after " << MAX_SECONDS << " s\n";
        return 1;
    }
    return foreign && !foreign->Found().empty() ? 3 : 0;
}
