#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/IDisplay.h"

struct SDL_Window;

namespace engine {
class Engine;
}
namespace engine::render {
class FrameRenderer;
}

namespace platform::window {

class AudioDevice;

struct WindowSettings {
    std::string Title = "Stationary Gunner";
    // In pixels; 0 by 0: the phone screen the interface is made for (1080 x 1920), shrunk to
    // fit the desktop.
    int Width = 0;
    int Height = 0;
    // Writes the frame of this number (counted from 1) as a PNG.
    std::filesystem::path ScreenshotFile;
    std::int64_t ScreenshotFrame = 0;
    // Plays the audio sources when a sound device opens.
    bool Sound = true;
};

// The desktop window: an SDL2 window with an OpenGL 3.3 core context, the engine's display.
// It feeds mouse, keys, focus, minimise and close to the engine's input, keeps the screen size
// (and with it the safe area) at the window's drawable size, draws each frame and shows it.
// Made and used on the main thread only.
class Window final : public engine::IDisplay {
public:
    // None, with the reason in `error`, when no window or context can be made (no display, no
    // OpenGL 3.3). The window registers itself as the engine's display until it is destroyed.
    static std::unique_ptr<Window> Open(engine::Engine& engine, const WindowSettings& settings,
                                        std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void PollEvents() override;
    void Draw() override;

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::uint32_t WindowId() const;
    engine::render::FrameRenderer& Renderer() { return *_renderer; }
    bool HasSound() const { return _audio != nullptr; }
    // Whether the screenshot was asked for and written; its error otherwise.
    bool ScreenshotWritten() const { return _screenshotWritten; }
    const std::string& ScreenshotError() const { return _screenshotError; }

private:
    Window(engine::Engine& engine, WindowSettings settings);
    void FollowSize();

    engine::Engine& _engine;
    WindowSettings _settings;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;  // SDL_GLContext
    std::unique_ptr<engine::render::FrameRenderer> _renderer;
    std::unique_ptr<AudioDevice> _audio;
    int _width = 0, _height = 0;
    std::int64_t _frames = 0;
    bool _paused = false;  // minimised
    bool _screenshotWritten = false;
    std::string _screenshotError;
};

}  // namespace platform::window
