#include "engine/camera/Screen.h"

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

Screen::Screen(Engine& /*engine*/) {}

Screen& Screen::Current() {
    return Engine::Current().System<Screen>();
}

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Screen resolution must be positive, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    _width = width;
    _height = height;
    _safeArea = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

void Screen::SetSafeArea(Rect area) {
    float xMin = Mathf::Clamp(area.XMin(), 0.0f, static_cast<float>(_width));
    float yMin = Mathf::Clamp(area.YMin(), 0.0f, static_cast<float>(_height));
    float xMax = Mathf::Clamp(area.XMax(), xMin, static_cast<float>(_width));
    float yMax = Mathf::Clamp(area.YMax(), yMin, static_cast<float>(_height));
    _safeArea = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

}  // namespace engine
