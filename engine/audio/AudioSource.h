#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays a clip at its object. With a window and a sound device, what plays is heard (see
// AudioMixer); headless, a source is silent, but it plays for as long as its clip lasts, so
// code that waits for a sound to end behaves the same either way. Playing time is real (unscaled) time: a
// sound runs on through a time scale of 0, as sound does. A looping source plays until it is stopped.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> Clip;
    float Volume = 1.0f;
    bool Mute = false;
    bool Loop = false;

    // Plays Clip from its start, also when it was playing. Without a clip nothing plays; a
    // source that is disabled or on an inactive object refuses with a warning.
    void Play();
    void Stop();
    // While the clip has not run out since Play (a looping one never runs out) and Stop was
    // not called. Muting does not stop a sound.
    bool IsPlaying() const;
    // Play was called, and neither Stop nor a disable since: a mixer that runs behind the
    // frames plays a clip's end after IsPlaying has turned false.
    bool IsStarted() const { return _playing && Clip != nullptr; }
    // Seconds since Play, in unscaled time; meaningful once started.
    double PlaybackTime() const { return Now() - _startedAt; }

    void Serialize(Fields& fields) override;

protected:
    // A source that is switched off falls silent.
    void OnDisable() override;

private:
    double Now() const;

    bool _playing = false;
    double _startedAt = 0.0;
};

}  // namespace engine
