#pragma once

#include <functional>

#include "kernel/toolkit/SingletonBehaviour.h"
#include "kernel/toolkit/Subject.h"

namespace kernel {

// The application's pause and focus notifications as one observable flag. Main thread only.
class PauseStateManager : public SingletonBehaviour<PauseStateManager> {
public:
    // False at start. Each notification sets it from its own flag alone: a focus gain clears it
    // even while the application is still paused.
    static Subject<bool>& Paused();

    // Decides whether a pause or a focus loss counts. Throws std::invalid_argument for an empty
    // getter, keeping the previous one.
    void SetExternalPauseStateGetter(std::function<bool()> externalPauseStateGetter);

    // Its load-time hook, once the first scene's objects exist: makes the manager and installs
    // a getter that always answers true.
    static void Inject();

protected:
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool pauseStatus) override;

private:
    bool Counts() const;

    bool _paused = false;
    bool _lostFocus = false;
    std::function<bool()> _externalPauseStateGetter;
};

}  // namespace kernel
