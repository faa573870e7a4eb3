#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/time/VirtualClock.h"
#include "engine/time/VirtualWallClock.h"
#include "kernel/toolkit/MainThreadDispatcher.h"
#include "kernel/toolkit/SingletonReset.h"

namespace kernel::test {

// An engine on virtual clocks whose settings each test chooses, with the platform log
// captured. Singletons and the kernel's clocks are forgotten before and after.
class NetworkTimeFixture : public ::testing::Test {
protected:
    NetworkTimeFixture() { ResetSingletons(); }
    ~NetworkTimeFixture() override {
        Engine.reset();
        ResetSingletons();
        std::filesystem::remove_all(_dataFolder);
    }

    void MakeEngine(const nlohmann::json& values = nlohmann::json::object()) {
        Engine.reset();
        if (!_dataFolder.empty()) std::filesystem::remove_all(_dataFolder);
        _dataFolder = std::filesystem::temp_directory_path() /
                      ("kernel-ntp-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        engine::EngineSettings settings;
        settings.FrameClock = &Clock;
        settings.DeviceClock = &WallClock;
        settings.ResourcesFolder =
            std::filesystem::path(GAME_SOURCE_DIR) / "tests/engine/core/data/resources";
        settings.DataFolder = _dataFolder;
        settings.Settings.Merge(values);
        Engine = std::make_unique<engine::Engine>(std::move(settings));
    }

    // One frame without moving the virtual clock.
    void Frame(double seconds = 0) {
        Clock.Advance(seconds);
        Engine->RunFrame();
    }

    // Runs a frame once a worker has queued something on the main-thread queue. The worker
    // talks to a real socket, so this waits on the wall clock (at most `limit`); the virtual
    // clocks do not move.
    bool FrameWhenQueued(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (MainThreadDispatcher::PendingCount() == 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
        Frame();
        return true;
    }

    engine::VirtualClock Clock;
    // 2030-06-02 12:00:00 UTC, two hours ahead locally: far from any time the servers give.
    engine::VirtualWallClock WallClock{engine::WallClock::TimePoint(std::chrono::seconds(1906632000)),
                                       std::chrono::hours(2)};
    engine::ScopedLogCapture Log;
    std::unique_ptr<engine::Engine> Engine;

private:
    static inline int counter = 0;
    std::filesystem::path _dataFolder;
};

}  // namespace kernel::test
