#include "engine/camera/CameraNoise.h"

#include <cmath>
#include <random>

#include "engine/core/Fields.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Weights of the three waves of a channel: a slow sway with faster, smaller tremors on top.
// They sum to 1, so a channel stays within -1..1.
constexpr std::array<float, 3> WEIGHTS{0.55f, 0.3f, 0.15f};
constexpr std::array<float, 3> BASE_RATES{1.0f, 2.3f, 5.1f};

// mt19937's output sequence is fixed by the standard (the distributions are not), so the
// wobble is the same on every platform.
float Unit(std::mt19937& generator) {
    return static_cast<float>(generator() >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

void CameraNoise::Reseed() const {
    std::mt19937 generator(static_cast<std::uint32_t>(Seed));
    for (auto& channel : _waves) {
        for (std::size_t wave = 0; wave < channel.size(); ++wave) {
            // Rates spread by +-25% so the channels never beat in step.
            channel[wave].Rate = BASE_RATES[wave] * (0.75f + 0.5f * Unit(generator));
            channel[wave].Phase = 2.0f * Mathf::PI * Unit(generator);
        }
    }
    _seededWith = Seed;
    _seeded = true;
}

void CameraNoise::Advance(float deltaTime) {
    _time += static_cast<double>(deltaTime) * Frequency * FrequencyGain;
}

std::array<float, CameraNoise::CHANNELS> CameraNoise::Sample() const {
    if (!_seeded || _seededWith != Seed) Reseed();
    std::array<float, CHANNELS> values{};
    for (int channel = 0; channel < CHANNELS; ++channel) {
        double sum = 0.0;
        for (int wave = 0; wave < WAVES; ++wave) {
            const Wave& w = _waves[channel][wave];
            sum += WEIGHTS[wave] * std::sin(2.0 * Mathf::PI * w.Rate * _time + w.Phase);
        }
        values[channel] = static_cast<float>(sum);
    }
    return values;
}

Vector3 CameraNoise::PositionOffset() const {
    if (AmplitudeGain == 0.0f) return Vector3::Zero;
    auto values = Sample();
    return Vector3::Scale(PositionAmplitude, {values[0], values[1], values[2]}) * AmplitudeGain;
}

Vector3 CameraNoise::RotationOffset() const {
    if (AmplitudeGain == 0.0f) return Vector3::Zero;
    auto values = Sample();
    return Vector3::Scale(RotationAmplitude, {values[3], values[4], values[5]}) * AmplitudeGain;
}

void CameraNoise::Serialize(Fields& fields) {
    fields.Field("AmplitudeGain", AmplitudeGain);
    fields.Field("FrequencyGain", FrequencyGain);
    fields.Field("PositionAmplitude", PositionAmplitude);
    fields.Field("RotationAmplitude", RotationAmplitude);
    fields.Field("Frequency", Frequency);
    fields.Field("Seed", Seed);
}

}  // namespace engine
