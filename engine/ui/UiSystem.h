#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IPointerHandler.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Canvas;

// The screen the canvases cover and the pointer router. The router runs in the engine's
// systems step of each frame (after the components' OnFrame, before routines waiting for the
// next frame), on the pointer events of that frame's input poll in the order they happened, so
// a press reaches buttons in the same frame it was polled and two taps in one poll are two
// clicks. A handler that throws is logged, and only that call is lost: routing goes on.
//
// The pointer goes to the topmost element that takes input: canvases by sort order, then
// hierarchy order within a canvas (children above their parent, later siblings above earlier
// ones). An element takes input when its object is active, it has an enabled graphic with
// RaycastTarget, every canvas group above it blocks raycasts, and no rect mask above it clips
// the point away. The hit element stops the pointer whether or not anything on it handles it.
//
// The press goes to the nearest handler of downs on or above the hit element, the click to the
// nearest handler of clicks at the pointer: a label with links on a button gets the click on
// its links while the button shows the press, and the button gets it everywhere else.
class UiSystem final : public EngineSystem {
public:
    // A drag starts once the pointer has moved this far (pixels) from where it went down.
    static constexpr float DRAG_THRESHOLD = 10.0f;

    explicit UiSystem(Engine& engine);

    // The engine's screen (engine/camera/Screen.h): a portrait phone until a window reports
    // its size.
    Vector2 ScreenSize() const;
    void SetScreenSize(Vector2 size);
    // The area free of notches and rounded corners, in screen pixels; the whole screen by default.
    Rect SafeArea() const;
    void SetSafeArea(Rect area);

    // The active root canvases, the bottom one first: the order they are drawn in. Valid
    // until the next call or raycast.
    const std::vector<const Canvas*>& RootCanvasesInDrawOrder() const;

    // The topmost element taking input at the point, or none.
    engine::GameObject* Raycast(Vector2 screenPoint) const;
    // Whether the pointer is over an element taking input: worked out once per input poll.
    bool IsPointerOverUi() const;
    // Whether a press is being routed (the pointer went down on an element and is held).
    bool HasPress() const { return static_cast<bool>(_pressTarget); }

    // One poll's pointer events, as the frame step reads them from Input.
    void Route(const std::vector<Input::PointerEvent>& events);

    void OnFrame() override;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    PointerEventData MakeData(Vector2 position) const;
    // Calls one handler method; what it throws is logged and goes no further.
    template <typename Call>
    void Send(Component* handler, const char* what, Call&& call);

    Engine& _engine;
    // In enable order.
    std::vector<Ref<Canvas>> _canvases;
    mutable std::vector<const Canvas*> _order;  // scratch for the draw order

    Ref<engine::GameObject> _pressTarget;
    Ref<Component> _pressHandler;
    Ref<Component> _clickHandler;
    Ref<Component> _dragHandler;
    bool _dragging = false;
    bool _clickEligible = false;
    bool _routing = false;
    Vector2 _pressPosition;
    Vector2 _lastPosition;
    mutable std::uint64_t _overUiPoll = 0;
    mutable Vector2 _overUiPosition;
    mutable bool _overUi = false;
};

// The handler component, on the object or its nearest ancestor, that handles this kind at the
// screen point.
Component* FindPointerHandler(engine::GameObject& object, PointerEventKind kind, Vector2 screenPoint);

}  // namespace engine::ui
