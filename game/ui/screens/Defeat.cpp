#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "game/ui/screens/DefeatViewModel.h"
#include "game/ui/screens/ScreenServices.h"
#include "game/ui/zeltmark/GameUIModule.h"

namespace game {

void DefeatModel::InitializeAdState() {
    _adState.Start([this](bool ready) { CanWatchAd.SetValue(ready); });
}

void DefeatModel::DisposeAdState() {
    _adState.Stop();
}

void DefeatModel::Continue() {
    IScreenFlow* flow = ScreenServices::Current().Flow;
    if (!flow) return;
    Locked.SetValue(true);
    flow->ShowRewardedVideo(
        [this] {
            Locked.SetValue(false);
            DisposeAdState();
            IScreenFlow* current = ScreenServices::Current().Flow;
            if (current) current->ResumeSession();
            GameUIModule* module = GameUIModule::Instance();
            if (auto* viewModel = module ? module->Get<DefeatViewModel>() : nullptr)
                viewModel->Close([] {
                    if (IScreenFlow* later = ScreenServices::Current().Flow) later->ResumeLevel();
                });
        },
        [this] { Locked.SetValue(false); });
}

void DefeatModel::Retry() {
    DisposeAdState();
    if (IScreenFlow* flow = ScreenServices::Current().Flow) flow->RetryLevel();
}

void DefeatView::Serialize(engine::Fields& fields) {
    AnimatedView::Serialize(fields);
    fields.Field("heartIndicator", heartIndicator);
    fields.Field("continueAdButton", continueAdButton);
    fields.Field("retryButton", retryButton);
}

void DefeatViewModel::SetBlocker(bool& cause, bool blocked) {
    if (cause == blocked || !countdown) return;
    cause = blocked;
    countdown->SetBlockState(blocked);
}

void DefeatViewModel::Bind() {
    DefeatView& v = GetView();
    DefeatModel& model = *Model();
    countdown.emplace(GetGameObject().GetEngine().DeviceClock(), model.duration);
    blockedByAdState = blockedByLock = blockedByPause = blockedByFocus = false;
    if (v.heartIndicator) v.heartIndicator->SetFillAmount(1);
    if (v.retryButton)
        _bindings.OnClick(*v.retryButton, [&v, &model] {
            if (v.continueAdButton) v.continueAdButton->Interactable = false;
            model.Retry();
        });
    if (v.continueAdButton) _bindings.OnClick(*v.continueAdButton, [&model] { model.Continue(); });
    _bindings.Subscribe(model.Locked, [this, &v](bool, const bool& locked) {
        v.ToggleScreenBlocker(locked);
        SetBlocker(blockedByLock, locked);
    });
    _bindings.Subscribe(model.CanWatchAd, [this, &v](bool, const bool& ready) {
        if (v.continueAdButton) v.continueAdButton->Interactable = ready;
        SetBlocker(blockedByAdState, !ready);
    });
    _bound = true;
}

void DefeatViewModel::OnFrame() {
    if (!_bound || !countdown) return;
    DefeatView& v = GetView();
    const double remaining = countdown->RemainingSeconds();
    if (v.heartIndicator)
        v.heartIndicator->SetFillAmount(
            static_cast<float>(std::clamp(remaining / Model()->duration, 0.0, 1.0)));
    if (remaining < 0 && v.continueAdButton && v.continueAdButton->Interactable) {
        v.continueAdButton->Interactable = false;
        Model()->Retry();
    }
}

void DefeatViewModel::OnApplicationPause(bool paused) {
    if (HasView() && GetView().IsActive()) SetBlocker(blockedByPause, paused);
}

void DefeatViewModel::OnApplicationFocus(bool focused) {
    if (HasView() && GetView().IsActive()) SetBlocker(blockedByFocus, !focused);
}

void DefeatViewModel::Unbind() {
    _bound = false;
    _bindings.Clear();
}

}  // namespace game
