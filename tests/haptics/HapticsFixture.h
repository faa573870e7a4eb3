#pragma once

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/CapturingLogSink.h"
#include "haptics/AndroidVibratorPlatform.h"
#include "haptics/Vibrator.h"
#include "kernel/module/ModuleEnvironment.h"
#include "kernel/toolkit/MainThreadDispatcher.h"
#include "kernel/toolkit/RoutineManager.h"
#include "kernel/toolkit/SingletonReset.h"
#include "platform/android/AndroidBridge.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/kernel/logging/LoggedLines.h"

namespace haptics::test {

namespace android = platform::android;
using android::VibratorCall;
using android::VibratorCallKind;
using Calls = std::vector<VibratorCall>;

// What the stood-in device should have been asked, by kind.
inline VibratorCall Legacy(std::int64_t ms, int level) {
    return {.Kind = VibratorCallKind::Vibrate, .Timings = {ms}, .ApiLevel = level};
}
inline VibratorCall OneShot(std::int64_t ms, std::int32_t amplitude, int level) {
    return {.Kind = VibratorCallKind::OneShot, .Timings = {ms}, .Amplitudes = {amplitude}, .ApiLevel = level};
}
inline VibratorCall Predefined(std::int32_t effect, int level) {
    return {.Kind = VibratorCallKind::Predefined, .Id = effect, .ApiLevel = level};
}
inline VibratorCall Feedback(std::int32_t key, std::int32_t flags, bool accepted, int level) {
    return {.Kind = VibratorCallKind::HapticFeedback,
            .Id = key,
            .Flags = flags,
            .Accepted = accepted,
            .ApiLevel = level};
}

// An engine on virtual clocks over the packaged resources (so "Config/VibratorConfig" is the
// shipped asset), the platform log captured, and every singleton and probe result forgotten
// before and after each test.
class HapticsTest : public engine::test::EngineFixture {
protected:
    HapticsTest()
        : EngineFixture(
              {.Resources = "assets/resources", .Tag = "haptics", .WaitStep = 0.01, .Deferred = true}) {
        kernel::ResetSingletons();
    }
    ~HapticsTest() override {
        Engine.reset();
        kernel::ResetSingletons();
    }

    // A new engine whose settings choose the device: none, or an Android one at that level.
    void StartDevice(std::optional<int> apiLevel) {
        nlohmann::json android{{"device", apiLevel.has_value()}};
        if (apiLevel) android["apiLevel"] = *apiLevel;
        StartEngine([&](engine::EngineSettings& settings) {
            settings.Settings.Merge({{"android", android}});
        });
        kernel::MainThreadDispatcher::Instance();
        kernel::RoutineManager::Instance();
    }

    // The bridge behind the facade's platform; made on the facade's first use.
    android::AndroidBridge& Bridge() {
        Vibrator::Platform();
        auto* bridge = AndroidVibratorPlatform::Bridge();
        if (!bridge) throw std::logic_error("no Android device in this test");
        return *bridge;
    }
    Calls Played() { return Bridge().VibratorCalls(); }

    // Messages of one type under one tag, without the application id the loggers append.
    std::vector<std::string> Lines(engine::LogType type, const std::string& tag) {
        return kernel::test::LoggedLines(Capture.Sink(), type, tag);
    }

    engine::ScopedLogCapture Capture;
};

}  // namespace haptics::test
