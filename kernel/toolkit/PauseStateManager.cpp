#include "kernel/toolkit/PauseStateManager.h"

#include <memory>
#include <stdexcept>

#include "kernel/toolkit/SingletonReset.h"

namespace kernel {
namespace {

std::unique_ptr<Subject<bool>>& PausedHolder() {
    static std::unique_ptr<Subject<bool>> paused = std::make_unique<Subject<bool>>(false);
    return paused;
}

void ResetPaused() {
    PausedHolder() = std::make_unique<Subject<bool>>(false);
}

}  // namespace

Subject<bool>& PauseStateManager::Paused() {
    static const bool registered = (internal::RegisterSingletonReset(&ResetPaused), true);
    (void)registered;
    return *PausedHolder();
}

void PauseStateManager::SetExternalPauseStateGetter(std::function<bool()> externalPauseStateGetter) {
    if (!externalPauseStateGetter)
        throw std::invalid_argument(
            "You cannot set a null external pause state getter (Parameter 'externalPauseStateGetter')");
    _externalPauseStateGetter = std::move(externalPauseStateGetter);
}

bool PauseStateManager::Counts() const {
    // Before the hook installs its getter every pause counts, as with the hook's own getter.
    return !_externalPauseStateGetter || _externalPauseStateGetter();
}

void PauseStateManager::OnApplicationFocus(bool hasFocus) {
    _lostFocus = !hasFocus;
    Paused().SetValue(_lostFocus && Counts());
}

void PauseStateManager::OnApplicationPause(bool pauseStatus) {
    _paused = pauseStatus;
    Paused().SetValue(pauseStatus && Counts());
}

void PauseStateManager::Inject() {
    if (PauseStateManager* manager = Instance()) manager->SetExternalPauseStateGetter([] { return true; });
}

}  // namespace kernel
