/*
 * Loads a clip's sound on first demand and keeps the result. Sound makes the single load attempt,
 * Seconds falls back on it when no length is authored, and FromSound fills in both the sound and
 * the flag, so such a clip does not go to disk.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <sstream>

#include "engine/audio/WavSound.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/log/Log.h"

namespace engine {

AudioClip::AudioClip() = default;
AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::FromSound(WavSound sound) {
    auto clip = std::make_shared<AudioClip>();
    clip->_sound = std::make_unique<WavSound>(std::move(sound));
    clip->_loadTried = true;
    return clip;
}

const WavSound* AudioClip::Sound() {
    // The flag is set before the attempt, so a missing or broken file costs one read and one
    // warning, and later calls return null at once.
    if (!_sound && !_loadTried) {
        _loadTried = true;
        if (!File.empty() && Engine::HasCurrent()) {
            // Appending a path with a leading slash would replace the resources folder instead of
            // extending it, so "/Audio/Click.wav" is cut to "Audio/Click.wav".
            std::string_view relative = File;
            while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
            const auto path = Engine::Current().GetResources().Folder() / relative;
            std::ifstream in(path, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            std::string error = in ? "" : "cannot be opened";
            std::optional<WavSound> sound;
            if (error.empty()) sound = WavSound::Decode(bytes.str(), error);
            if (sound)
                _sound = std::make_unique<WavSound>(std::move(*sound));
            else
                Log::Warning("The sound " + path.string() + " is not played: " + error);
        }
    }
    return _sound.get();
}

double AudioClip::Seconds() {
    // An authored length answers without touching the file.
    if (Length > 0.0f) return Length;
    const WavSound* sound = Sound();
    return sound ? sound->Seconds() : 0.0;
}

void AudioClip::Serialize(Fields& fields) {
    fields.Field("Length", Length);
    fields.Field("File", File);
}

}  // namespace engine
