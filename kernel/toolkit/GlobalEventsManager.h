#pragma once

#include <optional>
#include <string>

#include "kernel/toolkit/GameEvent.h"
#include "kernel/toolkit/SingletonBehaviour.h"
#include "kernel/toolkit/Subscription.h"

namespace kernel {

// The process-wide Save event (every change of the pause flag, and quitting) and the back-key
// event. Main thread only.
class GlobalEventsManager : public SingletonBehaviour<GlobalEventsManager> {
public:
    static constexpr const char* OBJECT_NAME = "Global Events Manager";

    static GameEvent<>& Save();
    // Raised every frame the back key is pressed, with the active interface name (none when
    // unset).
    static GameEvent<const std::optional<std::string>&>& OnSystemBackButtonClickedOnAndroid();

    // Stored on Instance(); ignored when there is none.
    static std::optional<std::string> ActiveUI();
    static void SetActiveUI(std::optional<std::string> activeUi);

    // Its load-time hook, before the first scene: makes the manager's own persistent object.
    static void Inject();

protected:
    void OnWake() override;
    void OnFrame() override;
    void OnQuitting() override;
    void OnTeardown() override;

private:
    bool _isBackButtonPressed = false;
    std::optional<std::string> _activeUi;
    Subscription _pausedSubscription;
};

}  // namespace kernel
