#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// Hand-held shake for the virtual camera on the same object: a smooth, seeded wobble of the
// camera's position (in its own axes) and rotation, added on top of the pose the virtual
// camera computes. The gains scale the authored profile at run time: AmplitudeGain 0 stills
// the camera, FrequencyGain 0 freezes the wobble where it is.
class CameraNoise : public Component {
public:
    float AmplitudeGain = 1.0f;
    float FrequencyGain = 1.0f;
    // The profile: peak offsets in world units along the camera's right, up and forward axes,
    // peak angles in degrees about them, and the base wobble rate in cycles per second.
    Vector3 PositionAmplitude{0.05f, 0.05f, 0.05f};
    Vector3 RotationAmplitude{1.0f, 1.0f, 0.0f};
    float Frequency = 1.0f;
    // Same seed, same wobble.
    int Seed = 0;

    // Moves the wobble on by deltaTime seconds, times Frequency and FrequencyGain.
    void Advance(float deltaTime);
    // The offsets at the current wobble time, gains applied.
    Vector3 PositionOffset() const;
    // Euler angles in degrees.
    Vector3 RotationOffset() const;

    void Serialize(Fields& fields) override;

private:
    static constexpr int CHANNELS = 6;
    static constexpr int WAVES = 3;
    struct Wave {
        float Rate = 1.0f;
        float Phase = 0.0f;
    };
    // Each channel in -1..1.
    std::array<float, CHANNELS> Sample() const;
    void Reseed() const;

    // Cycles of the base rate since the start.
    double _time = 0.0;
    mutable std::array<std::array<Wave, WAVES>, CHANNELS> _waves{};
    mutable int _seededWith = 0;
    mutable bool _seeded = false;
};

}  // namespace engine
