#pragma once

#include <functional>

#include "engine/base/Event.h"

namespace game {

// Hears the rewarded ad's readiness changes from the installed ad state between Start and
// Stop. The popups' models listen while they are shown.
class RewardedReadyListener {
public:
    // Nothing when already listening or when no ad state is installed.
    void Start(std::function<void(bool ready)> onChanged);
    void Stop();

private:
    engine::Subscription _subscription;
    bool _listening = false;
};

}  // namespace game
