#include "kernel/toolkit/NumberAnimator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text/Format.h"

namespace kernel {

std::string NumberAnimator::DefaultFormatter(std::int32_t value) {
    return platform::Format("{0:n0}", value);
}

NumberAnimator::NumberAnimator(SetText setText, float updateDuration, TextFormatter formatter)
    : _duration(updateDuration),
      _setText(std::move(setText)),
      _textFormatter(formatter ? std::move(formatter) : TextFormatter(&NumberAnimator::DefaultFormatter)) {}

void NumberAnimator::InitializeValue(std::int32_t value) {
    Value = value;
    Show();
}

void NumberAnimator::UpdateValue(std::int32_t value) {
    _from = Value;
    _to = value;
    _t = 0;
    _animate = true;
}

void NumberAnimator::Tick(float deltaTime) {
    if (!_animate) return;
    if (_t < 1) {
        const float k = std::clamp(_t, 0.0f, 1.0f);
        const float v = static_cast<float>(_from) + (static_cast<float>(_to) - static_cast<float>(_from)) * k;
        // Halves go to the even neighbour (the default rounding mode). v lies between two int32
        // values, but float rounding may step just past the top one.
        const float rounded = std::nearbyint(v);
        Value = rounded >= 2147483648.0f ? std::numeric_limits<std::int32_t>::max()
                                         : static_cast<std::int32_t>(rounded);
        Show();
        // Duration 0 gives infinity (or NaN for a zero delta), both of which end the count.
        _t += deltaTime / _duration;
        if (std::isnan(_t)) _t = 1;
        return;
    }
    _t = 1;
    Value = _to;
    Show();
    _animate = false;
}

void NumberAnimator::Show() {
    if (_setText) _setText(_textFormatter(Value));
}

}  // namespace kernel
