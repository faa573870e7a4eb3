#pragma once

#include <functional>

#include "game/flow/FlowScreenServices.h"
#include "kernel/toolkit/SingletonBehaviour.h"

namespace game {

// The first scene's interface manager: installs the screens' services for the scene, sets up
// its view-model registry (SplashUIModule) and opens the force-update popup, its only popup.
class SplashUIManager : public kernel::SingletonBehaviour<SplashUIManager> {
public:
    void Initialize();
    // Opens the force-update popup; `onPopupClosed` runs after its close (never for a forced
    // update, which has no close button).
    void OpenUpdatePopup(std::function<void()> onPopupClosed);
    bool UpdatePopupOpened() const { return _opened; }

protected:
    void OnWake() override;
    void OnTeardown() override;

private:
    FlowScreenServices _services;
    bool _initialized = false;
    bool _opened = false;
};

}  // namespace game
