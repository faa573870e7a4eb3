#pragma once

#include <functional>
#include <vector>

#include "engine/animation/internal/TweenCore.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::internal {

// A value moved from its start (read when the tween starts) to an end value.
template <typename T>
class ValueTweener final : public TweenCore {
public:
    std::function<T()> Getter;
    std::function<void(T)> Setter;
    T EndValue{};

protected:
    void Begin() override {
        _start = Getter ? Getter() : T{};
        _change = (Relative ? _start + EndValue : EndValue) - _start;
    }
    void Apply(float eased, int pass) override {
        if (Setter) Setter(_start + _change * (static_cast<float>(pass) + eased));
    }

private:
    T _start{};
    T _change{};
};

// A rotation along the shorter arc; relative end values are applied after the start.
class RotationTweener final : public TweenCore {
public:
    std::function<Quaternion()> Getter;
    std::function<void(Quaternion)> Setter;
    Quaternion EndValue = Quaternion::Identity;

protected:
    void Begin() override {
        _start = Getter ? Getter() : Quaternion::Identity;
        _end = Relative ? _start * EndValue : EndValue;
    }
    void Apply(float eased, int /*pass*/) override {
        if (Setter) Setter(Quaternion::SlerpUnclamped(_start, _end, eased));
    }

private:
    Quaternion _start = Quaternion::Identity;
    Quaternion _end = Quaternion::Identity;
};

// Euler angles in degrees, each axis taking the shorter way unless the move is relative (a
// relative 360 turns all the way round).
class EulerTweener final : public TweenCore {
public:
    std::function<Vector3()> Getter;
    std::function<void(Vector3)> Setter;
    Vector3 EndValue;

protected:
    void Begin() override;
    void Apply(float eased, int pass) override {
        if (Setter) Setter(_start + _change * (static_cast<float>(pass) + eased));
    }

private:
    Vector3 _start;
    Vector3 _change;
};

// Shakes and punches: an offset from the value at start, back at that value at the end.
class OffsetTweener final : public TweenCore {
public:
    std::function<Vector3()> Getter;
    std::function<void(Vector3)> Setter;
    // Keyframe offsets at evenly spaced times (shakes), or none for a punch.
    std::vector<Vector3> Keys;
    bool Snapping = false;
    // Punch: the direction and size of the first swing, its count of swings and how far the
    // swings back go.
    Vector3 Punch;
    int Vibrato = 10;
    float Elasticity = 1.0f;

protected:
    void Begin() override { _origin = Getter ? Getter() : Vector3::Zero; }
    void Apply(float eased, int pass) override;

private:
    Vector3 _origin;
};

}  // namespace engine::internal
