#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/core/Engine.h"
#include "engine/time/VirtualClock.h"
#include "engine/time/VirtualWallClock.h"

namespace engine::test {

// An engine on a virtual clock with the audio test resources, and a source with a clip.
class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() {
        _dataFolder = std::filesystem::temp_directory_path() /
                      ("engine-audio-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_dataFolder);
        EngineSettings settings;
        settings.FrameClock = &Clock;
        settings.DeviceClock = &WallClock;
        settings.ResourcesFolder =
            std::filesystem::path(GAME_SOURCE_DIR) / "tests/engine/audio/data/resources";
        settings.DataFolder = _dataFolder;
        Engine = std::make_unique<engine::Engine>(std::move(settings));
        RegisterAudio(Engine->GetRegistry());
        Frame();
    }
    ~AudioFixture() override {
        Engine.reset();
        std::filesystem::remove_all(_dataFolder);
    }

    void Frame(double seconds = 0.05) {
        Clock.Advance(seconds);
        Engine->RunFrame();
    }
    void Frames(int count, double seconds = 0.05) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    AudioSource& MakeSource(float clipLength, bool loop = false) {
        auto clip = std::make_shared<AudioClip>();
        clip->Length = clipLength;
        auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
        source.Clip = clip;
        source.Loop = loop;
        return source;
    }

    VirtualClock Clock;
    VirtualWallClock WallClock;
    std::unique_ptr<engine::Engine> Engine;

private:
    static inline int counter = 0;
    std::filesystem::path _dataFolder;
};

}  // namespace engine::test
