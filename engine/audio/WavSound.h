#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decoded PCM sound: samples from -1 to 1, channels interleaved.
struct WavSound {
    int SampleRate = 0;
    int Channels = 0;
    std::vector<float> Samples;

    std::size_t FrameCount() const {
        return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0;
    }
    double Seconds() const { return SampleRate > 0 ? static_cast<double>(FrameCount()) / SampleRate : 0.0; }

    // A RIFF WAVE file of 8-, 16- or 24-bit integer or 32-bit float PCM, mono or stereo. None,
    // with the reason in `error`, for anything else or a file cut short.
    static std::optional<WavSound> Decode(std::string_view bytes, std::string& error);
};

}  // namespace engine
