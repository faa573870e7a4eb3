#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/VirtualClock.h"
#include "engine/time/VirtualWallClock.h"

namespace engine::test {

// An engine on a virtual clock with this package's test resources; frames of 0.02 s, one
// fixed step each.
class AnimationFixture : public ::testing::Test {
protected:
    AnimationFixture() {
        _dataFolder =
            std::filesystem::temp_directory_path() /
            ("engine-animation-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_dataFolder);
        EngineSettings settings;
        settings.FrameClock = &Clock;
        settings.DeviceClock = &WallClock;
        settings.ResourcesFolder =
            std::filesystem::path(GAME_SOURCE_DIR) / "tests/engine/animation/data/resources";
        settings.DataFolder = _dataFolder;
        Engine = std::make_unique<engine::Engine>(std::move(settings));
    }
    ~AnimationFixture() override {
        Engine.reset();
        std::filesystem::remove_all(_dataFolder);
    }

    void Frame(double seconds = 0.02) {
        Clock.Advance(seconds);
        Engine->RunFrame();
    }
    void Frames(int count, double seconds = 0.02) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
    void SetTimeScale(double scale) { Engine->GetTime().SetTimeScale(scale); }

    VirtualClock Clock;
    VirtualWallClock WallClock;
    std::vector<std::string> Trace;
    std::unique_ptr<engine::Engine> Engine;

private:
    static inline int counter = 0;
    std::filesystem::path _dataFolder;
};

}  // namespace engine::test
