#pragma once

#include <vector>

namespace engine {

class AudioSource;
class Engine;

// Mixes what the audio sources play into stereo float samples for a sound device, on the main
// thread. Output time runs LATENCY seconds behind the engine's unscaled time, so that a sound
// played in a frame is mixed from its first sample even though the device already holds the
// samples up to that frame.
class AudioMixer {
public:
    static constexpr int CHANNELS = 2;
    static constexpr double LATENCY = 0.08;

    explicit AudioMixer(int sampleRate) : _sampleRate(sampleRate) {}
    int SampleRate() const { return _sampleRate; }

    // The samples from where the last call ended to the engine's unscaled time now, of every
    // playing source of the loaded scenes (muted ones count as silence). After a stall of more
    // than LATENCY the gap is skipped rather than played late.
    void MixUntilNow(Engine& engine, std::vector<float>& stereo);

    // The samples of engine time [from, from + frames / rate) of these sources, added into
    // `stereo` (frames * 2 floats).
    void MixSources(const std::vector<AudioSource*>& sources, double from, int frames, float* stereo) const;

private:
    int _sampleRate;
    double _mixedUntil = -1.0;
};

}  // namespace engine
