#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {
class Engine;
}

namespace platform::window {

// The sound device (SDL2 audio, 48 kHz stereo float), fed from the main thread once a frame:
// the mixer's samples go into SDL's queue, so no game code runs on SDL's audio thread.
class AudioDevice {
public:
    // None, with the reason in `error`, when there is no sound device.
    static std::unique_ptr<AudioDevice> Open(engine::Engine& engine, std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Queues the samples of the time since the last call.
    void Update();

private:
    AudioDevice(engine::Engine& engine, std::uint32_t device, int rate);

    engine::Engine& _engine;
    std::uint32_t _device;
    engine::AudioMixer _mixer;
    std::vector<float> _samples;
};

}  // namespace platform::window
