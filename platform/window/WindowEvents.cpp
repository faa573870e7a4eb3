#include "platform/window/WindowEvents.h"

#include <SDL2/SDL.h>

namespace platform::window {
namespace {

engine::Vector2 ToScreen(int x, int y, int windowHeight) {
    // Pixel centres, counted from the bottom row.
    return engine::Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(windowHeight - 1 - y) + 0.5f);
}

}  // namespace

std::vector<engine::InputEvent> TranslateEvent(const SDL_Event& event, int windowHeight) {
    using engine::InputEvent;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return {};
            return {InputEvent::PointerDown(ToScreen(event.button.x, event.button.y, windowHeight))};
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return {};
            return {InputEvent::PointerUp(ToScreen(event.button.x, event.button.y, windowHeight))};
        case SDL_MOUSEMOTION:
            if (!(event.motion.state & SDL_BUTTON_LMASK)) return {};
            return {InputEvent::PointerMove(ToScreen(event.motion.x, event.motion.y, windowHeight))};
        case SDL_KEYDOWN:
            if (event.key.repeat) return {};
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                event.key.keysym.sym == SDLK_AC_BACK)
                return {InputEvent::Back()};
            return {};
        case SDL_QUIT:
            return {InputEvent::Quit()};
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return {InputEvent::Focus(true)};
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return {InputEvent::Focus(false)};
                case SDL_WINDOWEVENT_MINIMIZED:
                    return {InputEvent::Pause(true)};
                case SDL_WINDOWEVENT_RESTORED:
                    return {InputEvent::Pause(false)};
                case SDL_WINDOWEVENT_CLOSE:
                    return {InputEvent::Quit()};
                default:
                    return {};
            }
        default:
            return {};
    }
}

}  // namespace platform::window
