#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/ui/screens/ButtonEffects.h"
#include "game/ui/screens/ScreenNumbers.h"
#include "game/ui/screens/ScreenServices.h"
#include "game/ui/screens/Shown.h"
#include "game/ui/screens/VictoryViewModel.h"

namespace game {

void VictoryViewBase::Serialize(engine::Fields& fields) {
    AnimatedView::Serialize(fields);
    fields.Field("earnedMoneyIndicator", earnedMoneyIndicator);
    fields.Field("multiplyRewardAdButtonContainer", multiplyRewardAdButtonContainer);
    fields.Field("multiplyRewardAdButton", multiplyRewardAdButton);
    fields.Field("continueButton", continueButton);
}

void VictoryView::Serialize(engine::Fields& fields) {
    VictoryViewBase::Serialize(fields);
    fields.Field("crossPromo", crossPromo);
    fields.Field("contentRootTransform", contentRootTransform);
}

void VictoryView::Open(Callback onComplete) {
    if (crossPromo) crossPromo->tokenType = CrossPromoModelSmall::CrossPromoTokenType::WinSmall;
    SetShown(crossPromo, true);
    VictoryViewBase::Open(std::move(onComplete));
}

void VictoryViewWithHalfCP::Serialize(engine::Fields& fields) {
    VictoryViewBase::Serialize(fields);
    fields.Field("crossPromo", crossPromo);
}

void VictoryViewWithHalfCP::Open(Callback onComplete) {
    VictoryViewBase::Open(std::move(onComplete));
    SetShown(crossPromo, true);
}

void VictoryViewWithHalfCP::Close(Callback onComplete) {
    VictoryViewBase::Close(std::move(onComplete));
    SetShown(crossPromo, false);
}

template <typename TView, typename TModel>
float VictoryViewModelOf<TView, TModel>::continueButtonDelay() const {
    IAdState* ads = ScreenServices::Current().Ads;
    return ads ? ads->ContinueButtonDelay() : 0.0f;
}

template <typename TView, typename TModel>
void VictoryViewModelOf<TView, TModel>::Bind() {
    TView& v = this->GetView();
    TModel& model = *this->Model();
    model.BeginShowing(*this);
    engine::Ref<engine::ui::Text> label = v.earnedMoneyIndicator;
    moneyAnimator = std::make_unique<kernel::NumberAnimator>(
        [label](const std::string& text) {
            if (label) label->SetText(text);
        },
        0.5f, [](std::int32_t value) { return "$" + GroupedNumber(value); });
    if (v.continueButton) _bindings.OnClick(*v.continueButton, [&model] { model.Continue(); });
    if (v.multiplyRewardAdButton)
        _bindings.OnClick(*v.multiplyRewardAdButton, [&model] { model.RewardedContinue(); });
    _bindings.Subscribe(model.EarnedMoney, [this](bool init, const int& value) {
        if (init)
            moneyAnimator->InitializeValue(value);
        else
            moneyAnimator->UpdateValue(value);
    });
    _bindings.Subscribe(model.CanWatchAd, [&v](bool, const bool& value) {
        if (v.multiplyRewardAdButtonContainer && v.multiplyRewardAdButton)
            ButtonEffects::SetPulse(*v.multiplyRewardAdButtonContainer, *v.multiplyRewardAdButton, value);
    });
    if (v.continueButton) {
        if (_continueDelay != engine::RoutineHandle{}) this->StopRoutine(_continueDelay);
        _continueDelay =
            ButtonEffects::ShowAfterDelay(*this, v.continueButton->GetGameObject(), continueButtonDelay());
    }
    BindPanel();
}

template <typename TView, typename TModel>
void VictoryViewModelOf<TView, TModel>::Unbind() {
    _bindings.Clear();
    UnbindPanel();
}

template <typename TView, typename TModel>
void VictoryViewModelOf<TView, TModel>::OnFrame() {
    if (moneyAnimator) moneyAnimator->Tick(static_cast<float>(engine::Time::Current().UnscaledDeltaTime()));
}

template class VictoryViewModelOf<VictoryView, VictoryModel>;
template class VictoryViewModelOf<VictoryViewWithHalfCP, VictoryModelWithHalfCP>;
template class VictoryViewModelOf<AirChaseLevelVictoryView, AirChaseLevelVictoryModel>;

void VictoryViewModel::BindPanel() {
    VictoryView& v = GetView();
    SetShown(v.crossPromo, true);
    IRemoteSettings* settings = ScreenServices::Current().Settings;
    IPlayerState* player = ScreenServices::Current().Player;
    const bool show =
        settings && settings->CrossPromoEnabled() && player && player->LastPlayedLevel() % 2 == 0;
    if (v.contentRootTransform) {
        engine::Vector2 position = v.contentRootTransform->AnchoredPosition;
        position.y = show ? -300.0f : -200.0f;
        v.contentRootTransform->AnchoredPosition = position;
    }
    if (v.crossPromo) {
        if (show)
            v.crossPromo->Open();
        else
            v.crossPromo->Close();
    }
}

void VictoryViewModel::UnbindPanel() {
    VictoryView& v = GetView();
    SetShown(v.crossPromo, false);
    if (v.crossPromo) v.crossPromo->Close();
}

void VictoryViewModelWithHalfCP::BindPanel() {
    if (GetView().crossPromo) GetView().crossPromo->Open();
}

void VictoryViewModelWithHalfCP::UnbindPanel() {
    SetShown(GetView().crossPromo, false);
    if (GetView().crossPromo) GetView().crossPromo->Close();
}

}  // namespace game
