#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/time/VirtualClock.h"
#include "engine/time/VirtualWallClock.h"

namespace engine::test {

// How a test engine is made; callers name only what differs, with designated initialisers.
struct EngineHarnessOptions {
    // Under GAME_SOURCE_DIR; empty keeps the engine's own default.
    std::string Resources = "tests/engine/core/data/resources";
    // Starts the temporary data folder's name, so that a leftover one says whose it was.
    std::string Tag = "engine-core";
    // What Frame() and Frames(count) advance the clock by.
    double FrameStep = 0.02;
    // What each frame of Wait(seconds) advances the clock by.
    double WaitStep = 0.02;
    // Frames advance the device's wall clock too, by the same time to the millisecond.
    bool WallClockFollows = false;
    // Has the last word on the settings, after the clocks and folders are filled in.
    std::function<void(EngineSettings&)> Tweak;
    // The owner calls StartEngine itself, once its own members are in place.
    bool Deferred = false;
};

// An engine on a virtual clock, with the test resources and a fresh data folder. EngineFixture
// is this as a test; it also serves on its own where no test is running yet.
class EngineHarness {
public:
    explicit EngineHarness(EngineHarnessOptions options = {})
        : FrameStep(options.FrameStep), _options(std::move(options)) {
        RenewDataFolder();
        if (!_options.Deferred) StartEngine();
    }
    ~EngineHarness() {
        Engine.reset();
        std::filesystem::remove_all(_dataFolder);
    }
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    // A new engine on the current data folder, any old one gone first; `tweak` comes after
    // the options' own.
    void StartEngine(const std::function<void(EngineSettings&)>& tweak = {}) {
        Engine.reset();
        EngineSettings settings;
        settings.FrameClock = &Clock;
        settings.DeviceClock = &WallClock;
        if (!_options.Resources.empty())
            settings.ResourcesFolder = std::filesystem::path(GAME_SOURCE_DIR) / _options.Resources;
        settings.DataFolder = _dataFolder;
        if (_options.Tweak) _options.Tweak(settings);
        if (tweak) tweak(settings);
        Engine = std::make_unique<engine::Engine>(std::move(settings));
    }

    // Drops the data folder and names an empty one for the next StartEngine.
    void RenewDataFolder() {
        if (!_dataFolder.empty()) std::filesystem::remove_all(_dataFolder);
        _dataFolder =
            std::filesystem::temp_directory_path() /
            (_options.Tag + "-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_dataFolder);
    }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

    // One frame, the clock advanced by `seconds` (FrameStep unless given) first.
    void Frame() { Frame(FrameStep); }
    void Frame(double seconds) {
        Clock.Advance(seconds);
        if (_options.WallClockFollows)
            WallClock.Advance(std::chrono::milliseconds(std::llround(seconds * 1000)));
        Engine->RunFrame();
    }
    void Frames(int count = 1) { Frames(count, FrameStep); }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
    // Frames of `step` (WaitStep unless given) until `seconds` have passed.
    void Wait(double seconds) { Wait(seconds, _options.WaitStep); }
    void Wait(double seconds, double step) {
        for (double t = 0; t < seconds - 1e-9; t += step) Frame(step);
    }
    // Frames of FrameStep, each after a little real time, until `done` holds: for answers of
    // sockets and workers, which come in real time. At most `maxVirtualSeconds` of frames and
    // 10 s of real time; whether `done` holds.
    bool StepUntil(const std::function<bool()>& done, double maxVirtualSeconds = 6.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (double t = 0; t < maxVirtualSeconds && !done(); t += FrameStep) {
            if (std::chrono::steady_clock::now() > deadline) break;
            // Enough real time per frame that a socket on loopback answers before a module's own
            // deadline in frame time runs out, even on a loaded machine.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame();
        }
        return done();
    }

    VirtualClock Clock;
    VirtualWallClock WallClock;
    // Probes write here; it outlives the engine, whose shutdown still notes teardowns.
    std::vector<std::string> Trace;
    std::unique_ptr<engine::Engine> Engine;
    double FrameStep;

private:
    static inline int counter = 0;
    EngineHarnessOptions _options;
    std::filesystem::path _dataFolder;
};

// An engine on a virtual clock, with the test resources and a fresh data folder, per test.
class EngineFixture : public ::testing::Test, public EngineHarness {
protected:
    EngineFixture() = default;
    explicit EngineFixture(EngineHarnessOptions options) : EngineHarness(std::move(options)) {}
};

// Writes every hook it receives, with the frame it came in, to a shared trace.
class Probe : public Component {
public:
    std::vector<std::string>* Trace = nullptr;
    std::string Label = "probe";

    void Note(const std::string& what) {
        if (Trace) Trace->push_back(std::to_string(Time::Current().FrameCount()) + " " + Label + " " + what);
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
