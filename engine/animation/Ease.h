#pragma once

namespace engine {

// Easing curves: each maps the linear progress 0..1 of a tween to the eased progress, 0 at 0
// and 1 at 1 (back and elastic overshoot in between).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease new tweens get unless told otherwise.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;
// How far the back eases overshoot.
inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;

// The eased progress for the linear progress t (clamped to 0..1).
float Evaluate(Ease ease, float t, float overshoot = DEFAULT_OVERSHOOT);

}  // namespace engine
