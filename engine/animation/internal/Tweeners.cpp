#include "engine/animation/internal/Tweeners.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::internal {

void EulerTweener::Begin() {
    _start = Getter ? Getter() : Vector3::Zero;
    if (Relative) {
        _change = EndValue;
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        float change = std::fmod(EndValue[axis] - _start[axis], 360.0f);
        if (change > 180.0f) change -= 360.0f;
        if (change < -180.0f) change += 360.0f;
        _change[axis] = change;
    }
}

void OffsetTweener::Apply(float eased, int /*pass*/) {
    if (!Setter) return;
    Vector3 offset;
    if (eased >= 1.0f) {
        offset = Vector3::Zero;
    } else if (!Keys.empty()) {
        const float scaled = Mathf::Clamp01(eased) * static_cast<float>(Keys.size() - 1);
        const auto index = static_cast<std::size_t>(scaled);
        const std::size_t next = index + 1 < Keys.size() ? index + 1 : index;
        offset = Keys[index] + (Keys[next] - Keys[index]) * (scaled - static_cast<float>(index));
    } else {
        // Swings of falling size; the backward ones shortened by the elasticity.
        const float t = Mathf::Clamp01(eased);
        float wave = std::sin(Mathf::PI * t * static_cast<float>(Vibrato + 1));
        if (Vibrato > 0 && static_cast<int>(t * static_cast<float>(Vibrato + 1)) % 2 == 1) wave *= Elasticity;
        const float decay = Vibrato > 0 ? 1.0f - t : 1.0f;
        offset = Punch * (wave * decay);
    }
    if (Snapping) offset = Vector3(std::round(offset.x), std::round(offset.y), std::round(offset.z));
    Setter(_origin + offset);
}

}  // namespace engine::internal
