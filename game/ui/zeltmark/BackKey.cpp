#include "game/ui/zeltmark/BackKey.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/ui/zeltmark/AnimatedView.h"
#include "kernel/toolkit/GlobalEventsManager.h"

namespace game {

void BackKey::Track(const std::vector<engine::Ref<ViewModel>>& viewModels) {
    Stop();
    _tracked = viewModels;
    _tracking = true;
    _activated = ViewModel::Activated.Subscribe([this](ViewModel& viewModel) { OnActivated(viewModel); });
    _deactivated =
        ViewModel::Deactivated.Subscribe([this](ViewModel& viewModel) { OnDeactivated(viewModel); });
    _back = kernel::GlobalEventsManager::OnSystemBackButtonClickedOnAndroid().Subscribe(
        [this](const std::optional<std::string>&) { OnBack(); });
}

void BackKey::Stop() {
    if (!_tracking) return;
    _tracking = false;
    ViewModel::Activated.Unsubscribe(_activated);
    ViewModel::Deactivated.Unsubscribe(_deactivated);
    kernel::GlobalEventsManager::OnSystemBackButtonClickedOnAndroid().Unsubscribe(_back);
    _tracked.clear();
    _open.clear();
}

ViewModel* BackKey::Top() const {
    for (auto it = _open.rbegin(); it != _open.rend(); ++it)
        if (*it) return it->Get();
    return nullptr;
}

std::string BackKey::ScreenName(const ViewModel& viewModel) {
    const engine::Transform* parent = viewModel.GetTransform().Parent();
    return parent ? parent->GetGameObject().Name() : viewModel.GetGameObject().Name();
}

void BackKey::OnActivated(ViewModel& viewModel) {
    auto mine = [&](const engine::Ref<ViewModel>& entry) { return entry.Get() == &viewModel; };
    if (std::none_of(_tracked.begin(), _tracked.end(), mine)) return;
    // Only popups lie on top of others; the top bar stays under them all.
    if (!dynamic_cast<AnimatedView*>(viewModel.ScreenView())) return;
    _open.erase(std::remove_if(_open.begin(), _open.end(), mine), _open.end());
    _open.emplace_back(&viewModel);
    Publish();
}

void BackKey::OnDeactivated(ViewModel& viewModel) {
    auto mine = [&](const engine::Ref<ViewModel>& entry) { return entry.Get() == &viewModel; };
    const auto removed = std::remove_if(_open.begin(), _open.end(), mine);
    if (removed == _open.end()) return;
    _open.erase(removed, _open.end());
    Publish();
}

void BackKey::Publish() const {
    const ViewModel* top = Top();
    kernel::GlobalEventsManager::SetActiveUI(top ? std::optional(ScreenName(*top)) : std::nullopt);
}

void BackKey::OnBack() {
    ViewModel* top = Top();
    auto* view = top ? dynamic_cast<AnimatedView*>(top->ScreenView()) : nullptr;
    if (!view || !view->CanClose() || !view->backButton) return;
    engine::ui::Button& button = *view->backButton;
    if (button.GetGameObject().ActiveInHierarchy() && button.IsInteractable()) button.OnClick.Raise();
}

}  // namespace game
