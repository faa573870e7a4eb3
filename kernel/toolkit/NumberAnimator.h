#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kernel {

// Shows an integer in a text element and counts it from the old value to a new one over a fixed
// duration. It has no timer of its own: the owner calls Tick once a frame with that frame's real
// (unscaled) time, so counts run on while the game is paused. A count takes the duration plus
// one frame: the first Tick shows the start value, the target comes on the Tick after the
// progress reached 1.
class NumberAnimator {
public:
    using SetText = std::function<void(const std::string&)>;
    using TextFormatter = std::function<std::string(std::int32_t)>;

    // "{0:n0}": digit groups, no decimals (12345 shows as 12,345).
    static std::string DefaultFormatter(std::int32_t value);

    // setText writes into the bound text element. An empty formatter means DefaultFormatter.
    explicit NumberAnimator(SetText setText, float updateDuration = 0.5f, TextFormatter formatter = {});

    // Shown now. Writing it directly leaves the text as it is.
    std::int32_t Value = 0;

    // Value and text at once; a count under way goes on.
    void InitializeValue(std::int32_t value);
    // Starts a count from Value; the text changes at the next Tick.
    void UpdateValue(std::int32_t value);
    void Tick(float deltaTime);

    bool IsAnimating() const { return _animate; }

private:
    void Show();

    float _duration;
    SetText _setText;
    TextFormatter _textFormatter;
    bool _animate = false;
    std::int32_t _from = 0;
    std::int32_t _to = 0;
    float _t = 0;
};

}  // namespace kernel
