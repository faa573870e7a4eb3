#pragma once

#include <cstdint>

#include "engine/core/EngineSystem.h"
#include "engine/math/Rect.h"

namespace engine {

class Engine;

// A display's refresh rate as the exact ratio it reports (59.94 Hz is 60000/1001).
struct RefreshRateRatio {
    std::uint32_t Numerator = 60;
    std::uint32_t Denominator = 1;
};

// The display the game draws on: its size in pixels, the safe area (the part not covered by
// notches and rounded corners) and its density. Headless runs have no display, so the values
// are whatever was set, starting from a portrait phone. Owned by the engine as one of its
// systems; read it through Screen::Current().
class Screen final : public EngineSystem {
public:
    static constexpr int DEFAULT_WIDTH = 1080;
    static constexpr int DEFAULT_HEIGHT = 1920;
    static constexpr float DEFAULT_DPI = 440.0f;

    explicit Screen(Engine& engine);

    // The screen of the current engine.
    static Screen& Current();

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Also resets the safe area to the whole screen. Throws std::invalid_argument unless both
    // sides are positive.
    void SetResolution(int width, int height);

    // In pixels, origin at the bottom left.
    Rect SafeArea() const { return _safeArea; }
    // Clipped to the screen.
    void SetSafeArea(Rect area);

    float Dpi() const { return _dpi; }
    void SetDpi(float dpi) { _dpi = dpi; }

    // Headless runs report a phone's usual 60 Hz; a window sets its display's.
    RefreshRateRatio RefreshRate() const { return _refreshRate; }
    void SetRefreshRate(RefreshRateRatio rate) { _refreshRate = rate; }

private:
    int _width = DEFAULT_WIDTH;
    int _height = DEFAULT_HEIGHT;
    Rect _safeArea{0.0f, 0.0f, static_cast<float>(DEFAULT_WIDTH), static_cast<float>(DEFAULT_HEIGHT)};
    float _dpi = DEFAULT_DPI;
    RefreshRateRatio _refreshRate;
};

}  // namespace engine
