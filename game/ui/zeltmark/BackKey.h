#pragma once

#include <vector>

#include "engine/base/Subscription.h"
#include "engine/core/Ref.h"
#include "game/ui/zeltmark/ViewModel.h"

namespace game {

// The back key of one registry's screens: it presses the back button of the popup on top, the
// last opened of those still open, when that screen is open (not animating) and its button is
// shown and usable. The top screen's name is the process's active interface, which the back
// key's log line names.
class BackKey {
public:
    BackKey() = default;
    BackKey(const BackKey&) = delete;
    BackKey& operator=(const BackKey&) = delete;
    ~BackKey() { Stop(); }

    void Track(const std::vector<engine::Ref<ViewModel>>& viewModels);
    void Stop();
    // The top screen, or none.
    ViewModel* Top() const;

    // A screen's name: its root object's, above the view-model.
    static std::string ScreenName(const ViewModel& viewModel);

private:
    void OnActivated(ViewModel& viewModel);
    void OnDeactivated(ViewModel& viewModel);
    void OnBack();
    void Publish() const;

    std::vector<engine::Ref<ViewModel>> _tracked;
    std::vector<engine::Ref<ViewModel>> _open;  // in opening order, the top last
    engine::Subscription _activated, _deactivated, _back;
    bool _tracking = false;
};

}  // namespace game
