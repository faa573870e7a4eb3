#include "engine/ui/UiDriver.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

void Run(const FrameRunner& frame) {
    if (frame)
        frame();
    else
        Engine::Current().RunFrame();
}

void Feed(const InputEvent& event) {
    Engine::Current().GetInput().Feed(event);
}

}  // namespace

void PressAt(Vector2 screenPoint, const FrameRunner& frame) {
    Feed(InputEvent::PointerDown(screenPoint));
    Run(frame);
    Feed(InputEvent::PointerUp(screenPoint));
    Run(frame);
}

bool Press(const GameObject& element, const FrameRunner& frame) {
    const RectTransform* rect = RectOf(element);
    if (!rect) return false;
    PressAt(rect->ScreenRect().Center(), frame);
    return true;
}

void Swipe(Vector2 from, Vector2 to, int steps, const FrameRunner& frame) {
    steps = std::max(1, steps);
    Feed(InputEvent::PointerDown(from));
    Run(frame);
    for (int i = 1; i <= steps; ++i) {
        Feed(InputEvent::PointerMove(
            Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps))));
        Run(frame);
    }
    Feed(InputEvent::PointerUp(to));
    Run(frame);
}

}  // namespace engine::ui
