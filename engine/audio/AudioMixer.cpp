/*
 * Adds the samples of started sources into a stereo buffer for a stretch of engine time that
 * trails the present. MixUntilNow takes the stretch from where its previous call ended, zeroes a
 * buffer of that size, has MixSources add into it and clamps the sum. MixSources keeps no state,
 * so _mixedUntil alone carries the position between calls.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavSound.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioMixer::MixSources(const std::vector<AudioSource*>& sources, double from, int frames,
                            float* stereo) const {
    for (AudioSource* source : sources) {
        // IsStarted also guarantees that Clip is not null, which the next line relies on.
        if (!source->IsStarted() || source->Mute) continue;
        const WavSound* sound = source->Clip->Sound();
        if (!sound || sound->FrameCount() == 0) continue;
        // When Play was called, in engine time.
        const double started =
            source->GetGameObject().GetEngine().GetTime().UnscaledTime() - source->PlaybackTime();
        const double length = source->Clip->Seconds();
        const float volume = std::clamp(source->Volume, 0.0f, 1.0f);
        const std::size_t count = sound->FrameCount();
        for (int i = 0; i < frames; ++i) {
            // Where in the clip this output sample falls, nearest source sample.
            double t = from + static_cast<double>(i) / _sampleRate - started;
            // The sound may start partway through this block, so samples before Play are skipped
            // rather than ending the loop.
            if (t < 0) continue;
            if (source->Loop && length > 0)
                t = std::fmod(t, length);
            else if (t >= length)
                break;
            const std::size_t at = static_cast<std::size_t>(t * sound->SampleRate);
            // An authored Length may exceed the sound. With Length 1 and a 0.25 s file, a looping
            // source is silent from 0.25 s until it wraps at 1 s, so the loop must go on; a source
            // that does not loop has nothing left to add.
            if (at >= count) {
                if (source->Loop) continue;
                break;
            }
            const float left = sound->Samples[at * sound->Channels];
            const float right = sound->Channels > 1 ? sound->Samples[at * sound->Channels + 1] : left;
            stereo[i * 2] += left * volume;
            stereo[i * 2 + 1] += right * volume;
        }
    }
}

void AudioMixer::MixUntilNow(Engine& engine, std::vector<float>& stereo) {
    stereo.clear();
    const double now = engine.GetTime().UnscaledTime() - LATENCY;
    // The initial -1 is caught here too: at time 0, now is -0.08 and -1 lies below -0.16, so the
    // first call only sets the position and returns an empty buffer.
    if (_mixedUntil < now - LATENCY || _mixedUntil > now + LATENCY) _mixedUntil = now;
    const int frames = static_cast<int>(std::floor((now - _mixedUntil) * _sampleRate));
    if (frames <= 0) return;
    stereo.assign(static_cast<std::size_t>(frames) * CHANNELS, 0.0f);
    MixSources(engine.Scenes().FindObjectsByType<AudioSource>(), _mixedUntil, frames, stereo.data());
    // Advance by the whole frames mixed, not to now. At 48000 Hz a step of 0.0167 s is 801.6
    // frames: 801 are mixed and the remaining 0.6 is left for the next call.
    _mixedUntil += static_cast<double>(frames) / _sampleRate;
    // Clamping waits until all sources are summed: two at 0.8 reach 1.6 and come out as 1.
    for (float& sample : stereo) sample = std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace engine
