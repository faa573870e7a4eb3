#include "platform/window/AudioDevice.h"

#include <SDL2/SDL.h>

namespace platform::window {

AudioDevice::AudioDevice(engine::Engine& engine, std::uint32_t device, int rate)
    : _engine(engine), _device(device), _mixer(rate) {}

std::unique_ptr<AudioDevice> AudioDevice::Open(engine::Engine& engine, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = engine::AudioMixer::CHANNELS;
    wanted.samples = 1024;
    SDL_AudioSpec got{};
    // SDL converts whatever the device takes; what we hand over stays as asked.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<AudioDevice>(new AudioDevice(engine, device, wanted.freq));
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Update() {
    _mixer.MixUntilNow(_engine, _samples);
    if (!_samples.empty())
        SDL_QueueAudio(_device, _samples.data(), static_cast<Uint32>(_samples.size() * sizeof(float)));
}

}  // namespace platform::window
