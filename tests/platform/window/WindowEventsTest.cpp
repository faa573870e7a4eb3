/*
 * Checks how TranslateEvent turns a single SDL event into the engine's input events, without
 * opening a window. Small builders fill in an SDL_Event by hand, and the tests pass it on with a
 * window height of 100 and look at the returned list, which is empty for events the application
 * has no use for.
 */
#include "platform/window/WindowEvents.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace platform::window::test {
namespace {

using engine::InputEventType;

// SDL_Event is a union, so it is zeroed first and then just the member that belongs to the type is
// filled in; the other builders do the same.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// A nonzero repeat marks a key press that the system generates while the key is held down.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// The state is a mask of the buttons held during the move, not a button number: hence
// SDL_BUTTON_LMASK in the test, not SDL_BUTTON_LEFT.
SDL_Event Motion(Uint32 state, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.state = state;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

TEST(WindowEventsTest, TheLeftButtonIsThePointerWithItsOriginAtTheBottomLeft) {
    const auto down = TranslateEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0), 100);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].Type, InputEventType::PointerDown);
    // The position is the centre of the pixel, with y flipped by the window's height: column 10
    // gives 10.5, and row 0 of 100 gives 100 - 0 - 0.5 = 99.5.
    EXPECT_FLOAT_EQ(down[0].Position->x, 10.5f);
    EXPECT_FLOAT_EQ(down[0].Position->y, 99.5f);  // the top row
    EXPECT_EQ(TranslateEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 99), 100)[0].Position->y, 0.5f);
    EXPECT_TRUE(TranslateEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), 100).empty());
    // A move is a drag only with the button held, as a finger's.
    EXPECT_TRUE(TranslateEvent(Motion(0, 5, 5), 100).empty());
    EXPECT_EQ(TranslateEvent(Motion(SDL_BUTTON_LMASK, 5, 5), 100)[0].Type, InputEventType::PointerMove);
}

// Value tells the two directions of one type apart: focus gained or lost, paused or resumed. For
// Back and Quit it stays false.
TEST(WindowEventsTest, KeysAndWindowChangesBecomeTheApplicationsEvents) {
    struct Case {
        SDL_Event Event;
        InputEventType Type;
        bool Value;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const Case cases[] = {
        {Key(SDLK_ESCAPE), InputEventType::Back, false},
        {Key(SDLK_BACKSPACE), InputEventType::Back, false},
        {Key(SDLK_AC_BACK), InputEventType::Back, false},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), InputEventType::Focus, true},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), InputEventType::Focus, false},
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), InputEventType::Pause, true},
        {WindowEvent(SDL_WINDOWEVENT_RESTORED), InputEventType::Pause, false},
        {WindowEvent(SDL_WINDOWEVENT_CLOSE), InputEventType::Quit, false},
        {quit, InputEventType::Quit, false},
    };
    for (const Case& c : cases) {
        const auto events = TranslateEvent(c.Event, 100);
        // The size is asserted before the first element is read; the type's number in the message
        // tells which row failed.
        ASSERT_EQ(events.size(), 1u) << static_cast<int>(c.Type);
        EXPECT_EQ(events[0].Type, c.Type);
        EXPECT_EQ(events[0].Value, c.Value);
    }
    // A held key repeats; the back key counts once.
    EXPECT_TRUE(TranslateEvent(Key(SDLK_ESCAPE, 1), 100).empty());
    EXPECT_TRUE(TranslateEvent(Key(SDLK_a), 100).empty());
}

}  // namespace
}  // namespace platform::window::test
