#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/FrameRenderer.h"
#include "platform/window/AudioDevice.h"
#include "platform/window/WindowEvents.h"

namespace platform::window {

Window::Window(engine::Engine& engine, WindowSettings settings)
    : _engine(engine), _settings(std::move(settings)) {}

std::unique_ptr<Window> Window::Open(engine::Engine& engine, const WindowSettings& settings,
                                     std::string& error) {
    // The game's own SIGINT and SIGTERM handlers stay: they already end the run cleanly.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display for a window: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL may still fall back to drawing nowhere; that is no window, unless
    // SDL_VIDEODRIVER asked for it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display for a window";
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window(engine, settings));
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    int width = settings.Width, height = settings.Height;
    if (width <= 0 || height <= 0) {
        width = engine::Screen::DEFAULT_WIDTH;
        height = engine::Screen::DEFAULT_HEIGHT;
        // The display's bounds less room for panels and title bars (the usable bounds are not
        // known without a window manager).
        SDL_Rect desktop{};
        if (SDL_GetDisplayBounds(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
            const double shrink = std::min(
                {1.0, 0.95 * desktop.w / width, (desktop.h >= height ? 1.0 : 0.9) * desktop.h / height});
            width = std::max(1, static_cast<int>(width * shrink));
            height = std::max(1, static_cast<int>(height * shrink));
        }
    }
    window->_window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window->_window) {
        error = std::string("the window could not be made: ") + SDL_GetError();
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // The engine paces the frames itself.
    SDL_GL_SetSwapInterval(0);
    try {
        window->_renderer = std::make_unique<engine::render::FrameRenderer>(engine);
    } catch (const std::exception& exception) {
        error = exception.what();
        return nullptr;
    }
    window->FollowSize();
    if (settings.Sound) {
        std::string soundError;
        window->_audio = AudioDevice::Open(engine, soundError);
        if (!window->_audio)
            engine::Log::Info("No sound device (" + soundError + "); the game plays silent.");
    }
    engine.SetDisplay(window.get());
    engine::Log::Info("Window " + std::to_string(window->_width) + "x" + std::to_string(window->_height) +
                      " (" + driver + ").");
    return window;
}

Window::~Window() {
    if (_engine.Display() == this) _engine.SetDisplay(nullptr);
    _audio.reset();
    // The renderer's GL objects go while their context still exists.
    _renderer.reset();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t Window::WindowId() const {
    return SDL_GetWindowID(_window);
}

void Window::FollowSize() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    // A minimised window may report nothing; the screen keeps its last size then.
    if (width <= 0 || height <= 0 || (width == _width && height == _height)) return;
    _width = width;
    _height = height;
    _engine.System<engine::Screen>().SetResolution(width, height);
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowSize();
        for (const engine::InputEvent& input : TranslateEvent(event, _height)) {
            if (input.Type == engine::InputEventType::Pause) {
                // A window restored from maximised was never paused: only a minimise pauses.
                if (input.Value == _paused) continue;
                _paused = input.Value;
            }
            _engine.GetInput().Feed(input);
        }
    }
}

void Window::Draw() {
    if (_audio) _audio->Update();
    _renderer->Draw(_width, _height);
    ++_frames;
    if (!_settings.ScreenshotFile.empty() && _frames == _settings.ScreenshotFrame) {
        _screenshotWritten =
            _renderer->SaveScreenshot(_settings.ScreenshotFile, _width, _height, _screenshotError);
        if (_screenshotWritten)
            engine::Log::Info("Screenshot of frame " + std::to_string(_frames) + " written to " +
                              _settings.ScreenshotFile.string() + ".");
        else
            engine::Log::Error("The screenshot was not written: " + _screenshotError);
    }
    SDL_GL_SwapWindow(_window);
}

}  // namespace platform::window
