#pragma once

#include <functional>

#include "game/flow/PopupRequest.h"
#include "game/flow/PopupType.h"
#include "kernel/toolkit/GameEvent.h"

namespace game {

// The game flow's way to the screens: each popup's view-model and model, the top bar and the
// level map. GameScreens implements it over the scene's view-models; Activated is raised when
// a screen begins to open and Deactivated when it has closed, by either path.
class IGameScreens {
public:
    virtual ~IGameScreens() = default;

    kernel::GameEvent<PopupType>& Activated() { return _activated; }
    kernel::GameEvent<PopupType>& Deactivated() { return _deactivated; }

    // Writes the request into the popup's model, then opens its view-model.
    virtual void Open(PopupType type, const PopupRequest& request) = 0;
    // With its close animation, or at once; `onClosed` runs when it has closed. A popup that is
    // not open ignores it.
    virtual void Close(PopupType type, bool animated, std::function<void()> onClosed = {}) = 0;
    virtual bool IsOpen(PopupType type) const = 0;

    virtual void SetTopBarMoney(int money) = 0;
    virtual void SetTopBarLevel(int level) = 0;
    virtual void SetLevelIndicatorVisible(bool visible) = 0;
    virtual void ShowMoney(bool show) = 0;
    virtual void ShowTargetLock(bool show) = 0;
    // Nothing when it is open already.
    virtual void OpenTopBar() = 0;

    virtual void ShowMap(int lastPlayedLevel, std::function<void()> onContinueClicked) = 0;
    virtual void HideMap() = 0;
    virtual bool IsMapOpen() const = 0;

private:
    kernel::GameEvent<PopupType> _activated;
    kernel::GameEvent<PopupType> _deactivated;
};

}  // namespace game
