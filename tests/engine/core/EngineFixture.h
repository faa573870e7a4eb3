#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/time/VirtualClock.h"
#include "engine/time/VirtualWallClock.h"

namespace engine::test {

// An engine on a virtual clock, with the test resources and a fresh data folder.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        _dataFolder = std::filesystem::temp_directory_path() /
                      ("engine-core-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_dataFolder);
        EngineSettings settings;
        settings.FrameClock = &Clock;
        settings.DeviceClock = &WallClock;
        settings.ResourcesFolder = std::filesystem::path(GAME_SOURCE_DIR) / "tests/engine/core/data/resources";
        settings.DataFolder = _dataFolder;
        Engine = std::make_unique<engine::Engine>(std::move(settings));
    }
    ~EngineFixture() override {
        Engine.reset();
        std::filesystem::remove_all(_dataFolder);
    }

    // One frame, the clock advanced by `seconds` first.
    void Frame(double seconds = 0.02) {
        Clock.Advance(seconds);
        Engine->RunFrame();
    }
    void Frames(int count, double seconds = 0.02) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    VirtualClock Clock;
    VirtualWallClock WallClock;
    // Probes write here; it outlives the engine, whose shutdown still notes teardowns.
    std::vector<std::string> Trace;
    std::unique_ptr<engine::Engine> Engine;

private:
    static inline int counter = 0;
    std::filesystem::path _dataFolder;
};

// Writes every hook it receives, with the frame it came in, to a shared trace.
class Probe : public Component {
public:
    std::vector<std::string>* Trace = nullptr;
    std::string Label = "probe";

    void Note(const std::string& what) {
        if (Trace)
            Trace->push_back(std::to_string(Time::Current().FrameCount()) + " " + Label + " " + what);
    }

protected:
    void OnWake() override { Note("Wake"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnFixedStep() override { Note("FixedStep"); }
    void OnFrame() override { Note("Frame"); }
    void OnLateFrame() override { Note("LateFrame"); }
    void OnDisable() override { Note("Disable"); }
    void OnTeardown() override { Note("Teardown"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Unfocus"); }
    void OnApplicationQuit() override { Note("Quit"); }
};

}  // namespace engine::test
