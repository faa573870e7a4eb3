/*
 * Checks the decoding of WAVE bytes and the mixing of playing sources into stereo samples. Wave
 * builds files in memory, so the decoder can be fed both good and broken input. The mixer cases
 * use the fixture's virtual clock: play a source, step a frame of 0.05 s, mix up to the present,
 * then look at the samples.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AudioFixture.h"
#include "engine/audio/WavSound.h"

namespace engine::test {
namespace {

// A mono 16-bit WAVE file of these samples.
std::string Wave(const std::vector<std::int16_t>& samples, int rate, int bits = 16, int format = 1) {
    // WAVE numbers are little-endian, so the lowest byte goes first whatever machine runs this.
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string data;
    for (std::int16_t s : samples) data += u16(static_cast<std::uint16_t>(s));
    // The byte rate and block size stay those of mono 16-bit samples even when bits or format is
    // changed, so a refusal comes from the changed field.
    const std::string fmt = "fmt " + u32(16) + u16(static_cast<std::uint16_t>(format)) + u16(1) + u32(rate) +
                            u32(rate * 2) + u16(2) + u16(static_cast<std::uint16_t>(bits));
    // A chunk the reader does not know goes by; an odd size is padded.
    const std::string extra = "LIST" + u32(3) + "abc" + '\0';
    const std::string body =
        "WAVE" + fmt + extra + "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

TEST(WavSoundTest, DecodesPcmAndRefusesWhatItCannotRead) {
    std::string error;
    // Samples are scaled by 1/32768: 16384 becomes 0.5 and -32768 becomes exactly -1.
    const auto sound = WavSound::Decode(Wave({0, 16384, -32768}, 8000), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->SampleRate, 8000);
    EXPECT_EQ(sound->Channels, 1);
    ASSERT_EQ(sound->Samples.size(), 3u);
    EXPECT_FLOAT_EQ(sound->Samples[1], 0.5f);
    EXPECT_FLOAT_EQ(sound->Samples[2], -1.0f);

    const std::string good = Wave({1, 2, 3, 4}, 8000);
    // Cutting three bytes leaves 5 of the 8 data bytes the header promises. A rate of 10 is
    // refused too, though the file is otherwise well formed.
    const std::pair<std::string, std::string> bad[] = {
        {"", "not a WAVE file"},
        {good.substr(0, good.size() - 3), "cut short"},
        {Wave({1}, 8000, 12), "unsupported"},
        {Wave({1}, 8000, 16, 2), "unsupported"},  // ADPCM
        {Wave({1}, 10), "unsupported"},
    };
    for (const auto& [bytes, reason] : bad) {
        error.clear();
        EXPECT_FALSE(WavSound::Decode(bytes, error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

using AudioMixerTest = AudioFixture;

TEST_F(AudioMixerTest, MixesPlayingSourcesAtTheirVolumeFromTheirFirstSample) {
    WavSound sound;
    sound.SampleRate = 100;
    sound.Channels = 1;
    sound.Samples.assign(10, 0.5f);  // a tenth of a second
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.Clip = AudioClip::FromSound(sound);
    source.Volume = 0.5f;
    EXPECT_DOUBLE_EQ(source.Clip->Seconds(), 0.1);

    AudioMixer mixer(100);
    std::vector<float> out;
    mixer.MixUntilNow(*Engine, out);
    source.Play();
    // Each pair of samples stands for 0.01 s at 100 per second. The sum comes to 0.1 only if every
    // call leaves just the newly mixed stretch in out.
    double heard = 0;
    for (int frame = 0; frame < 10; ++frame) {
        Frame();
        mixer.MixUntilNow(*Engine, out);
        for (std::size_t i = 0; i < out.size(); i += 2) {
            EXPECT_FLOAT_EQ(out[i], out[i + 1]);  // mono on both sides
            if (out[i] != 0) {
                // Sample 0.5 times volume 0.5.
                EXPECT_FLOAT_EQ(out[i], 0.25f);
                heard += 0.01;
            }
        }
    }
    // Played whole, once, and the source is done.
    EXPECT_NEAR(heard, 0.1, 0.011);
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    source.Mute = true;
    Frame();
    mixer.MixUntilNow(*Engine, out);
    Frame();
    mixer.MixUntilNow(*Engine, out);
    // Looks at the second frame after Play, which still falls within the 0.1 s clip.
    for (float sample : out) EXPECT_EQ(sample, 0.0f);
}

TEST_F(AudioMixerTest, AClipFileIsReadFromTheResources) {
    auto clip = Engine->GetResources().Load<AudioClip>("Audio/Beep");
    ASSERT_TRUE(clip);
    ASSERT_TRUE(clip->Sound());
    EXPECT_NEAR(clip->Seconds(), 0.05, 1e-9);
    // A missing file leaves the clip silent and without length, with one warning.
    auto missing = std::make_shared<AudioClip>();
    missing->File = "Audio/None.wav";
    // Sound gives null rather than throwing.
    EXPECT_FALSE(missing->Sound());
    EXPECT_EQ(missing->Seconds(), 0.0);
}

}  // namespace
}  // namespace engine::test
