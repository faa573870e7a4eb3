#pragma once

#include <functional>

#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace game {

class View;

// The part of a screen that creates its model and binds it to the view while the screen is
// open. Every opening and closing is announced process-wide, for the popup flow.
class ViewModel : public engine::Component {
public:
    using Callback = std::function<void()>;

    // A view-model begins to open.
    static engine::Event<ViewModel&> Activated;
    // A view-model has closed.
    static engine::Event<ViewModel&> Deactivated;

    virtual void Initialize() = 0;
    virtual void Open(Callback callback = {}) = 0;
    virtual void Close(Callback callback = {}) = 0;
    virtual void CloseImmediate() = 0;
    // The screen's view, or none.
    virtual View* ScreenView() const { return nullptr; }

protected:
    virtual void Bind() = 0;
    virtual void Unbind() = 0;

    void RaiseActivated() { Activated.Raise(*this); }
    void RaiseDeactivated() { Deactivated.Raise(*this); }
};

}  // namespace game
