/*
 * Parses a WAVE file held in memory into interleaved floats. Decode checks the header, walks the
 * chunks to collect format and data in whichever order they come, checks that the combination is
 * supported, and only then converts. Each refusal sets the error and returns nothing. Integers are
 * assembled byte by byte, so the host's byte order and alignment rules do not affect them.
 */
#include "engine/audio/WavSound.h"

#include <cstring>

namespace engine {
namespace {

// Little-endian and without a bounds check: the caller must know that four bytes exist at this
// offset. The top byte is widened to unsigned before the shift, because as an int a value of 128
// or more would run into the sign bit.
std::uint32_t Read32(std::string_view bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Read16(std::string_view bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::optional<WavSound> WavSound::Decode(std::string_view bytes, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a WAVE file";
        return std::nullopt;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::string_view data;
    bool haveFormat = false, haveData = false;
    // The condition guarantees a complete 8-byte chunk header; fewer bytes left at the end are
    // ignored.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Comparing with the bytes that remain avoids adding an untested size to an offset. The
        // subtraction cannot wrap, since the loop condition keeps body within the input.
        if (size > bytes.size() - body) {
            error = "the WAVE file is cut short";
            return std::nullopt;
        }
        if (id == "fmt ") {
            // The fields read below end at byte 16 of the chunk.
            if (size < 16) {
                error = "the WAVE format chunk is too short";
                return std::nullopt;
            }
            format = Read16(bytes, body);
            channels = Read16(bytes, body + 2);
            rate = static_cast<int>(Read32(bytes, body + 4));
            bits = Read16(bytes, body + 14);
            // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format's first two bytes.
            if (format == 0xFFFE && size >= 26) format = Read16(bytes, body + 24);
            haveFormat = true;
        } else if (id == "data") {
            data = bytes.substr(body, size);
            haveData = true;
        }
        // A 5-byte chunk with its body at 20 puts the next header at 20 + 5 + 1 = 26. If the last
        // chunk lacks its padding byte, the offset passes the end and the loop stops.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat || !haveData) {
        error = haveFormat ? "the WAVE file has no data" : "the WAVE file has no format";
        return std::nullopt;
    }
    // The conversion below depends on this check: it keeps the sample width and channel count from
    // being zero and leaves 32-bit float as the sole case for the switch's default.
    const bool integer = format == 1 && (bits == 8 || bits == 16 || bits == 24);
    const bool floating = format == 3 && bits == 32;
    if (!(integer || floating) || channels < 1 || channels > 2 || rate < 1000 || rate > 384000) {
        error = "unsupported WAVE format " + std::to_string(format) + " (" + std::to_string(bits) +
                " bits, " + std::to_string(channels) + " channels, " + std::to_string(rate) + " Hz)";
        return std::nullopt;
    }
    WavSound sound;
    sound.SampleRate = rate;
    sound.Channels = channels;
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    // Rounds down to whole frames. Ten bytes of 16-bit stereo are 5 samples, then 2 frames, so 4
    // samples are kept and the last 2 bytes dropped.
    const std::size_t count =
        data.size() / width / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels);
    sound.Samples.resize(count);
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    for (std::size_t i = 0; i < count; ++i, p += width) {
        switch (bits) {
            case 8:
                // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 becomes
                // about 0.992.
                sound.Samples[i] = (static_cast<float>(p[0]) - 128.0f) / 128.0f;
                break;
            case 16:
                // The cast to int16 restores the sign: bytes 00 80 combine to 32768, become -32768
                // and give -1.
                sound.Samples[i] =
                    static_cast<float>(static_cast<std::int16_t>(p[0] | (p[1] << 8))) / 32768.0f;
                break;
            case 24: {
                std::int32_t value = p[0] | (p[1] << 8) | (p[2] << 16);
                // Sign extension by hand, as there is no 24-bit type: 0xFFFFFF is 16777215, less
                // 16777216 is -1.
                if (value & 0x800000) value -= 0x1000000;
                sound.Samples[i] = static_cast<float>(value) / 8388608.0f;
                break;
            }
            default: {
                float value = 0;
                // The data may be unaligned for a float, so it is copied rather than read through
                // a cast pointer.
                std::memcpy(&value, p, 4);
                sound.Samples[i] = value;
                break;
            }
        }
    }
    return sound;
}

}  // namespace engine
