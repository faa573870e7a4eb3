#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RegisterAudio.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::test {

// An engine on a virtual clock with the audio test resources, and a source with a clip.
class AudioFixture : public EngineFixture {
protected:
    AudioFixture()
        : EngineFixture(
              {.Resources = "tests/engine/audio/data/resources", .Tag = "engine-audio", .FrameStep = 0.05}) {
        RegisterAudio(Engine->GetRegistry());
        Frame();
    }

    AudioSource& MakeSource(float clipLength, bool loop = false) {
        auto clip = std::make_shared<AudioClip>();
        clip->Length = clipLength;
        auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
        source.Clip = clip;
        source.Loop = loop;
        return source;
    }
};

}  // namespace engine::test
