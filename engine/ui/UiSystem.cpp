#include "engine/ui/UiSystem.h"

#include "engine/camera/Screen.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

IPointerHandler* AsHandler(Component* component) {
    return dynamic_cast<IPointerHandler*>(component);
}

// Walks a canvas from the top of the drawing order down; stops at the first element that
// takes input at the point.
struct HitTest {
    Vector2 Point;
    GameObject* Hit = nullptr;

    // Returns true once something was hit.
    bool Visit(const RectTransform& element, const ScreenSpace& space, bool blocks) {
        const bool inside = space.Contains(Point);
        // A leaf the point misses needs no more reading: most elements end here.
        if (!inside && element.OwnTransform().ChildCount() == 0) return false;
        if (const CanvasGroup* group = element.GetGroup(); group && group->IsActiveAndEnabled()) {
            if (!group->BlocksRaycasts) blocks = false;
            // A group that ignores its parents takes input again below a non-blocking one.
            else if (group->IgnoreParentGroups)
                blocks = true;
        }
        // Nothing below a mask that the point lies outside can be hit.
        if (const RectMask* mask = element.GetMask(); mask && mask->IsActiveAndEnabled() && !inside)
            return false;
        const auto& children = element.ChildRects();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const RectTransform* rect = it->Rect;
            // Enabled-and-active on the rect transform itself mirrors its object's activity
            // and spares a visit to the object.
            if (!rect || !rect->IsActiveAndEnabled()) continue;
            if (Visit(*rect, rect->ChildSpace(space), blocks)) return true;
        }
        if (!inside || !blocks) return false;
        const Graphic* graphic = element.GetGraphic();
        if (!graphic || !graphic->RaycastTarget || !graphic->IsActiveAndEnabled()) return false;
        Hit = &element.GetGameObject();
        return true;
    }
};

}  // namespace

Component* FindPointerHandler(GameObject& object, PointerEventKind kind, Vector2 screenPoint) {
    for (Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        GameObject& current = at->GetGameObject();
        for (const auto& component : current.Components()) {
            if (!component->IsActiveAndEnabled()) continue;
            if (auto* handler = AsHandler(component.get());
                handler && handler->HandlesPointerAt(kind, screenPoint))
                return component.get();
        }
    }
    return nullptr;
}

UiSystem::UiSystem(Engine& engine) : _engine(engine) {}

Vector2 UiSystem::ScreenSize() const {
    const Screen& screen = _engine.System<Screen>();
    return Vector2(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
}

void UiSystem::SetScreenSize(Vector2 size) {
    _engine.System<Screen>().SetResolution(Mathf::RoundToInt(size.x), Mathf::RoundToInt(size.y));
}

Rect UiSystem::SafeArea() const {
    return _engine.System<Screen>().SafeArea();
}

void UiSystem::SetSafeArea(Rect area) {
    _engine.System<Screen>().SetSafeArea(area);
}

void UiSystem::AddCanvas(Canvas& canvas) {
    RemoveCanvas(canvas);
    _canvases.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& entry) { return !entry || entry.Get() == &canvas; });
}

const std::vector<const Canvas*>& UiSystem::RootCanvasesInDrawOrder() const {
    // Lowest sort order first; among equals the earliest enabled first.
    auto& order = _order;
    order.clear();
    for (const auto& entry : _canvases) {
        const Canvas* canvas = entry.Get();
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        // A nested canvas is walked as part of its outer one.
        if (const Transform* parent = canvas->GetTransform().Parent();
            parent && parent->GetGameObject().GetComponentInParent<Canvas>())
            continue;
        order.push_back(canvas);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
    return order;
}

GameObject* UiSystem::Raycast(Vector2 screenPoint) const {
    const auto& order = RootCanvasesInDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Canvas& canvas = **it;
        const RectTransform* root = RectOf(canvas.GetGameObject());
        if (!root) continue;
        HitTest test{screenPoint};
        if (test.Visit(*root, canvas.RootSpace(), true)) return test.Hit;
    }
    return nullptr;
}

bool UiSystem::IsPointerOverUi() const {
    const Input& input = _engine.GetInput();
    const Vector2 position = input.PointerPosition();
    if (_overUiPoll != input.PollCount() || _overUiPosition != position || _overUiPoll == 0) {
        _overUi = Raycast(position) != nullptr;
        _overUiPoll = input.PollCount();
        _overUiPosition = position;
    }
    return _overUi;
}

void UiSystem::OnFrame() {
    Route(_engine.GetInput().PointerEvents());
}

void UiSystem::Route(const std::vector<Input::PointerEvent>& events) {
    // A handler that runs frames of its own must not re-enter the router.
    if (_routing) return;
    _routing = true;
    // A copy: a handler may feed or poll input.
    const std::vector<Input::PointerEvent> pending = events;
    for (const Input::PointerEvent& event : pending) {
        switch (event.Type) {
            case Input::PointerEvent::Kind::Down:
                Press(event.Position);
                break;
            case Input::PointerEvent::Kind::Move:
                Move(event.Position);
                break;
            case Input::PointerEvent::Kind::Up:
                Move(event.Position);
                Release(event.Position);
                break;
        }
    }
    _routing = false;
}

template <typename Call>
void UiSystem::Send(Component* handler, const char* what, Call&& call) {
    IPointerHandler* target = handler ? AsHandler(handler) : nullptr;
    if (!target) return;
    // Named before the call, which may destroy the handler's object.
    const std::string name = handler->GetGameObject().Name();
    try {
        call(*target);
    } catch (const std::exception& exception) {
        Log::Error("UiSystem: the " + std::string(what) + " handler on \"" + name +
                   "\" threw: " + exception.what());
    } catch (...) {
        Log::Error("UiSystem: the " + std::string(what) + " handler on \"" + name + "\" threw");
    }
}

PointerEventData UiSystem::MakeData(Vector2 position) const {
    PointerEventData data;
    data.Position = position;
    data.PressPosition = _pressPosition;
    data.Delta = position - _lastPosition;
    data.Target = _pressTarget;
    return data;
}

void UiSystem::Press(Vector2 position) {
    _pressTarget.Reset();
    _pressHandler.Reset();
    _clickHandler.Reset();
    _dragHandler.Reset();
    _dragging = false;
    _pressPosition = _lastPosition = position;
    GameObject* hit = Raycast(position);
    if (!hit) return;
    _pressTarget.Reset(hit);
    _clickEligible = true;
    Component* clickHandler = FindPointerHandler(*hit, PointerEventKind::Click, position);
    Component* handler = FindPointerHandler(*hit, PointerEventKind::Down, position);
    if (!handler) handler = clickHandler;
    _pressHandler.Reset(handler);
    _clickHandler.Reset(clickHandler);
    _dragHandler.Reset(FindPointerHandler(*hit, PointerEventKind::Drag, position));
    const PointerEventData data = MakeData(position);
    Send(handler, "pointer-down", [&](IPointerHandler& target) { target.OnPointerDown(data); });
}

void UiSystem::Move(Vector2 position) {
    if (!_pressTarget && !_dragging) return;
    if (!_dragging && _dragHandler && Vector2::Distance(position, _pressPosition) >= DRAG_THRESHOLD) {
        _dragging = true;
        _clickEligible = false;
        // The drag takes the press over: the pressed control lets go and will not click.
        if (_pressHandler && _pressHandler.Get() != _dragHandler.Get()) {
            const PointerEventData data = MakeData(position);
            Component* released = _pressHandler.Get();
            _pressHandler.Reset();
            Send(released, "pointer-up", [&](IPointerHandler& target) { target.OnPointerUp(data); });
        }
        // The release above may have destroyed the drag handler.
        const PointerEventData data = MakeData(position);
        Send(_dragHandler.Get(), "begin-drag", [&](IPointerHandler& target) { target.OnBeginDrag(data); });
    }
    if (_dragging && _dragHandler && position != _lastPosition) {
        const PointerEventData data = MakeData(position);
        Send(_dragHandler.Get(), "drag", [&](IPointerHandler& target) { target.OnDrag(data); });
    }
    _lastPosition = position;
}

void UiSystem::Release(Vector2 position) {
    const PointerEventData data = MakeData(position);
    // The press ends here whatever the handlers below do.
    Ref<Component> pressHandler = std::exchange(_pressHandler, {});
    Ref<Component> clickHandler = std::exchange(_clickHandler, {});
    Ref<Component> dragHandler = std::exchange(_dragHandler, {});
    Ref<GameObject> pressTarget = std::exchange(_pressTarget, {});
    const bool clickEligible = std::exchange(_clickEligible, false);
    const bool dragging = std::exchange(_dragging, false);
    Send(pressHandler.Get(), "pointer-up", [&](IPointerHandler& target) { target.OnPointerUp(data); });
    if (clickEligible && clickHandler && pressTarget) {
        // A click needs the release over the same click handler that was under the press.
        GameObject* hit = Raycast(position);
        Component* releasedOn = hit ? FindPointerHandler(*hit, PointerEventKind::Click, position) : nullptr;
        if (releasedOn && releasedOn == clickHandler.Get())
            Send(releasedOn, "click", [&](IPointerHandler& target) { target.OnPointerClick(data); });
    }
    if (dragging && dragHandler)
        Send(dragHandler.Get(), "end-drag", [&](IPointerHandler& target) { target.OnEndDrag(data); });
}

}  // namespace engine::ui
