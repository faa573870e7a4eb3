#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/time/VirtualClock.h"
#include "engine/time/VirtualWallClock.h"

namespace bench {

// Which folders a benchmark's engine gets under its temporary folder.
enum class BenchFolders {
    ResourcesAndData,  // <folder>/resources and <folder>/data
    Data,              // <folder> is the data folder; the resources are the engine's default
    None,              // the engine's defaults throughout, and no temporary folder
};

struct BenchEngineOptions {
    // Starts the temporary folder's name; the process id follows.
    std::string Name;
    BenchFolders Folders = BenchFolders::ResourcesAndData;
    // A settable calendar clock rather than the device's.
    bool VirtualWallClock = false;
    // Has the last word on the settings before the engine is made, e.g. to lay out resources.
    std::function<void(engine::EngineSettings&)> Tweak;
};

// An engine on a virtual clock for one benchmark; its temporary folder goes with it.
struct BenchEngine {
    explicit BenchEngine(BenchEngineOptions options) {
        engine::EngineSettings settings;
        settings.FrameClock = &clock;
        settings.DeviceClock = options.VirtualWallClock ? &wallClock : nullptr;
        if (options.Folders != BenchFolders::None)
            folder =
                std::filesystem::temp_directory_path() / (options.Name + "-" + std::to_string(::getpid()));
        if (options.Folders == BenchFolders::ResourcesAndData) {
            settings.ResourcesFolder = folder / "resources";
            settings.DataFolder = folder / "data";
        } else if (options.Folders == BenchFolders::Data) {
            settings.DataFolder = folder;
        }
        if (options.Tweak) options.Tweak(settings);
        engine = std::make_unique<engine::Engine>(std::move(settings));
    }
    ~BenchEngine() {
        engine.reset();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    BenchEngine(const BenchEngine&) = delete;
    BenchEngine& operator=(const BenchEngine&) = delete;

    void Frame() {
        clock.Advance(0.02);
        engine->RunFrame();
    }

    engine::VirtualClock clock;
    engine::VirtualWallClock wallClock;
    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace bench
