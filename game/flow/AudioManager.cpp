#include "game/flow/AudioManager.h"

#include <algorithm>

#include "game/flow/ListExtensions.h"
#include "game/flow/PlayerData.h"

namespace game {

bool AudioManager::Muted() const {
    return !PlayerData::SoundEnabled();
}

void AudioManager::SetMuted(bool value) {
    PlayerData::SetSoundEnabled(!value);
    SetMuteStatus(value);
}

void AudioManager::SetMuteStatus(bool value) {
    std::erase_if(_audioSources, [](const auto& source) { return !source; });
    for (auto& source : _audioSources) source->Mute = value;
    // The popups pause the game, and their buttons still click: the click follows the sound
    // setting alone.
    if (_uiAudioSource) _uiAudioSource->Mute = !PlayerData::SoundEnabled();
}

bool AudioManager::IsRegistered(const engine::AudioSource* audioSource) const {
    return std::any_of(_audioSources.begin(), _audioSources.end(),
                       [&](const auto& source) { return source.Get() == audioSource; });
}

void AudioManager::Register(engine::AudioSource* audioSource) {
    if (!audioSource || IsRegistered(audioSource)) return;
    audioSource->Mute = !PlayerData::SoundEnabled();
    _audioSources.emplace_back(audioSource);
}

void AudioManager::Unregister(engine::AudioSource* audioSource) {
    if (!audioSource) return;
    std::erase_if(_audioSources, [&](const auto& source) { return source.Get() == audioSource; });
}

void AudioManager::Play(engine::AudioSource* audioSource) {
    if (!audioSource) return;
    Register(audioSource);
    audioSource->Play();
}

void AudioManager::Stop(engine::AudioSource* audioSource) {
    if (!audioSource) return;
    Register(audioSource);
    audioSource->Stop();
}

void AudioManager::ButtonClick() {
    if (!_uiAudioSource) return;
    _uiAudioSource->Clip = ListExtensions::Random(_buttonAudios);
    Play(_uiAudioSource.Get());
}

}  // namespace game
