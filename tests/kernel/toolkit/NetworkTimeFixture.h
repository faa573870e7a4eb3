#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/log/CapturingLogSink.h"
#include "kernel/toolkit/MainThreadDispatcher.h"
#include "kernel/toolkit/SingletonReset.h"
#include "tests/engine/core/EngineFixture.h"

namespace kernel::test {

// An engine on virtual clocks whose settings each test chooses, with the platform log
// captured. Frame() does not move the virtual clock. Singletons and the kernel's clocks are
// forgotten before and after.
class NetworkTimeFixture : public engine::test::EngineFixture {
protected:
    NetworkTimeFixture() : EngineFixture({.Tag = "kernel-ntp", .FrameStep = 0, .Deferred = true}) {
        // 2030-06-02 12:00:00 UTC, two hours ahead locally: far from any time the servers give.
        WallClock.Set(engine::WallClock::TimePoint(std::chrono::seconds(1906632000)));
        WallClock.SetLocalOffset(std::chrono::hours(2));
        ResetSingletons();
    }
    ~NetworkTimeFixture() override {
        Engine.reset();
        ResetSingletons();
    }

    // A new engine on a new data folder, with `values` merged into its settings.
    void MakeEngine(const nlohmann::json& values = nlohmann::json::object()) {
        Engine.reset();
        RenewDataFolder();
        StartEngine([&values](engine::EngineSettings& settings) { settings.Settings.Merge(values); });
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

    engine::ScopedLogCapture Log;
};

}  // namespace kernel::test
