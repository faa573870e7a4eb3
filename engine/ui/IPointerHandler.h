#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

enum class PointerEventKind { Down, Up, Click, Drag };

struct PointerEventData {
    Vector2 Position;                // screen pixels, origin at the bottom left
    Vector2 PressPosition;           // where the pointer went down
    Vector2 Delta;                   // movement since the last event
    Ref<engine::GameObject> Target;  // the element the pointer went down on
};

// Implemented by components that react to the pointer. The router sends an event to the
// nearest handler, on the hit element or above it, that handles that kind at the pointer: a
// label inside a button passes its clicks off its links on to the button.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual bool HandlesPointer(PointerEventKind kind) const = 0;
    // Whether it handles that kind at this screen point: a handler that takes only part of its
    // rectangle (a label's links) passes the rest on to the handler above it.
    virtual bool HandlesPointerAt(PointerEventKind kind, Vector2 /*screenPoint*/) const {
        return HandlesPointer(kind);
    }
    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    // Sent to the handler that got the press, also when the pointer is released elsewhere or
    // a drag took the press over.
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    // A press and release on the same handler, without a drag in between.
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}
    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& /*data*/) {}
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
};

}  // namespace engine::ui
