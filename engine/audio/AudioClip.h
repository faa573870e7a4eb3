#pragma once

#include "engine/core/Resource.h"
// Resource fields that hold clips need the loader template.
#include "engine/core/Resources.h"

#include <memory>
#include <string>

namespace engine {

struct WavSound;

// A sound among the resources: the resource "Audio/Click" is the descriptor Audio/Click.json,
// {"File": "Audio/Click.wav"}, naming a WAV file under the resources folder, or only its
// length, {"Length": 0.25}, for a sound that is never heard. The file is decoded the first
// time it is needed; its length is the clip's unless Length is authored.
class AudioClip final : public Resource {
public:
    AudioClip();
    ~AudioClip() override;

    // Seconds; 0: the file's.
    float Length = 0.0f;
    std::string File;

    // How long a source plays the clip.
    double Seconds();
    // The decoded sound; none without a file or when it cannot be read (logged once).
    const WavSound* Sound();

    // A clip from decoded sound, for code and tests.
    static std::shared_ptr<AudioClip> FromSound(WavSound sound);

    void Serialize(Fields& fields) override;

private:
    std::unique_ptr<WavSound> _sound;
    bool _loadTried = false;
};

}  // namespace engine
