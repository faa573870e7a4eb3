#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/Tweens.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "game/ui/screens/ButtonEffects.h"
#include "game/ui/screens/ItemData.h"
#include "game/ui/screens/LootBoxData.h"
#include "game/ui/screens/LootBoxViewModel.h"
#include "game/ui/screens/Placement.h"
#include "game/ui/screens/ScreenNumbers.h"
#include "game/ui/screens/ScreenServices.h"
#include "game/ui/screens/ScreenTexts.h"
#include "game/ui/screens/Shown.h"
#include "game/ui/screens/TopBarViewModel.h"
#include "game/ui/screens/UpperCase.h"
#include "game/ui/zeltmark/GameUIModule.h"

namespace game {

namespace {
template <typename T>
T* Find() {
    GameUIModule* module = GameUIModule::Instance();
    return module ? module->Get<T>() : nullptr;
}
void ShowTopBarMoney(bool shown) {
    if (auto* topBar = Find<TopBarViewModel>()) topBar->Model()->ShowMoney.SetValue(shown);
}
// Halves go to the even integer (0.125 shows 12 %, 0.375 shows 38 %).
int Percent(float fraction) {
    return static_cast<int>(std::nearbyint(100.0f * fraction));
}
bool IsFull(float progress) {
    const float tolerance = std::max(0.000001f * std::max(std::fabs(progress), 1.0f),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(1.0f - progress) < tolerance;
}
}  // namespace

void LootBoxModel::LootBox(float progressPrevious, float progressNow, LootBoxData* lootBox) {
    auto* viewModel = Find<LootBoxViewModel>();
    if (!lootBox || !viewModel) return;
    LootBoxModel& model = *viewModel->Model();
    model.lootboxValid = true;
    ShowTopBarMoney(true);
    model.Locked.SetValue(false);
    model.RewardId.SetValue(lootBox->adRewardId);
    model.RewardQuantity.SetValue(lootBox->quantity);
    model.FillPercentage.SetValue(progressPrevious);
    model.ShowAdContainer.SetValue(IsFull(progressNow));
    const ScreenServices& services = ScreenServices::Current();
    model.CanWatchAd.SetValue(services.Ads && services.Ads->RewardedVideoReady());
    model.rewardIsAlreadyUnlocked =
        services.Economy && services.Economy->GetQuantity(lootBox->adRewardId) > 0;
    model.rewardedLootBox = lootBox;
    model.StartTracking();
    viewModel->Open([&model, progressNow] { model.FillPercentage.SetValue(progressNow); });
}

void LootBoxModel::StartTracking() {
    _adState.Start([this](bool ready) { OnRewardedReadyStatusChanged(ready); });
}

void LootBoxModel::StopTracking() {
    _adState.Stop();
}

void LootBoxModel::ClaimWithAd() {
    IScreenFlow* flow = ScreenServices::Current().Flow;
    if (!lootboxValid || !flow) return;
    Locked.SetValue(true);
    flow->ShowRewardedVideo(
        [this] {
            if (!lootboxValid) return;
            if (rewardedLootBox) rewardedLootBox->CollectWithAd();
            Continue();
        },
        [this] { Locked.SetValue(false); });
}

void LootBoxModel::Continue() {
    // The first of continue and a granted claim wins; the other finds the box spent.
    if (!lootboxValid) return;
    lootboxValid = false;
    ShowTopBarMoney(false);
    StopTracking();
    IScreenFlow* flow = ScreenServices::Current().Flow;
    if (!flow) return;
    flow->FadeIn(1.0f, [] {
        IScreenFlow* current = ScreenServices::Current().Flow;
        if (!current) return;
        current->DisposeLevel();
        if (auto* viewModel = Find<LootBoxViewModel>()) viewModel->CloseImmediate();
        current->ToNextLevel();
    });
}

void LootBoxModel::OpenShop() {
    StopTracking();
    IScreenFlow* flow = ScreenServices::Current().Flow;
    if (!flow) return;
    flow->ShowShopPopup([] {
        ShowTopBarMoney(true);
        if (auto* viewModel = Find<LootBoxViewModel>()) viewModel->Open();
    });
}

void LootBoxView::Serialize(engine::Fields& fields) {
    AnimatedView::Serialize(fields);
    fields.Field("topTextView", topTextView);
    fields.Field("adButtonsContainer", adButtonsContainer);
    fields.Field("claimWithAdButton", claimWithAdButton);
    fields.Field("simpleClaimButton", simpleClaimButton);
    fields.Field("simpleClaimButtonText", simpleClaimButtonText);
    fields.Field("defaultButtonsContainer", defaultButtonsContainer);
    fields.Field("continueButton", continueButton);
    fields.Field("shopButton", shopButton);
    fields.Field("thumbnail", thumbnail);
    fields.Field("thumbnailStart", thumbnailStart);
    fields.Field("thumbnailEnd", thumbnailEnd);
    fields.Field("shineEffect", shineEffect);
    fields.Field("lootBox", lootBox);
    fields.Field("lootBoxImage", lootBoxImage);
    fields.Field("lootBoxClosed", lootBoxClosed);
    fields.Field("lootBoxOpened", lootBoxOpened);
    fields.Field("uiFillMask", uiFillMask);
}

const int LootBoxViewModel::RenderBelowParam = engine::ui::Image::PropertyToId("_RenderBelow");

void LootBoxViewModel::Serialize(engine::Fields& fields) {
    ViewModelOf::Serialize(fields);
    fields.Field("noThanksButtonDelay", noThanksButtonDelay);
}

void LootBoxViewModel::OnWake() {
    // The label is reached through the view at each write: the view may be assigned later.
    progressAnimator = std::make_unique<kernel::NumberAnimator>(
        [this](const std::string& text) {
            if (HasView() && GetView().topTextView) GetView().topTextView->SetText(text);
        },
        0.5f, [](std::int32_t v) { return ScreenText("Loot", "LOOT") + "\n" + GroupedNumber(v) + "%"; });
}

void LootBoxViewModel::LerpProgressFill(float progress) {
    if (HasView() && GetView().uiFillMask) GetView().uiFillMask->SetMaterialFloat(RenderBelowParam, progress);
}

void LootBoxViewModel::OnFrame() {
    if (progressAnimator)
        progressAnimator->Tick(static_cast<float>(engine::Time::Current().UnscaledDeltaTime()));
}

void LootBoxViewModel::Bind() {
    LootBoxView& v = GetView();
    LootBoxModel& model = *Model();
    if (v.uiFillMask) v.uiFillMask->SetEnabled(true);
    SetShown(v.shineEffect, false);
    SetShown(v.thumbnail, false);
    SetShown(v.lootBox, true);
    if (v.topTextView) {
        v.topTextView->SetText("");
        v.topTextView->GetTransform().SetLocalScale({1, 1, 1});
    }
    if (v.lootBoxImage && v.lootBoxClosed) PlaceOn(*v.lootBoxImage, *v.lootBoxClosed);
    progressAnimator->InitializeValue(Percent(model.FillPercentage.Value()));
    LerpProgressFill(model.FillPercentage.Value());
    SetShown(v.adButtonsContainer, model.ShowAdContainer.Value());
    SetShown(v.defaultButtonsContainer, !model.ShowAdContainer.Value());
    if (model.ShowAdContainer.Value()) InitializeNoThanksButton();
    SetShown(v.claimWithAdButton, false);
    if (v.shopButton) _bindings.OnClick(*v.shopButton, [&model] { model.OpenShop(); });
    if (v.continueButton) _bindings.OnClick(*v.continueButton, [&model] { model.Continue(); });
    if (v.simpleClaimButton) _bindings.OnClick(*v.simpleClaimButton, [&model] { model.Continue(); });
    if (v.claimWithAdButton) _bindings.OnClick(*v.claimWithAdButton, [&model] { model.ClaimWithAd(); });
    _bindings.Subscribe(model.FillPercentage, [this](bool init, const float& value) {
        if (!init) OnFillChanged(value);
    });
    _bindings.Subscribe(model.CanWatchAd, [&v](bool, const bool& ready) {
        if (v.claimWithAdButton)
            ButtonEffects::SetPulse(v.claimWithAdButton->GetGameObject(), *v.claimWithAdButton, ready);
    });
    _bindings.Subscribe(model.Locked, [&v](bool, const bool& locked) { v.ToggleScreenBlocker(locked); });
}

void LootBoxViewModel::InitializeNoThanksButton() {
    LootBoxView& v = GetView();
    if (!v.simpleClaimButton) return;
    engine::GameObject& button = v.simpleClaimButton->GetGameObject();
    engine::Tweens::Kill(&button.GetTransform());
    if (noThanksButtonDelay < 0.1f) {
        button.SetActive(true);
        return;
    }
    button.SetActive(false);
    if (!Model()->rewardIsAlreadyUnlocked) StartRoutine(ShowNoThanksLater());
}

engine::Routine LootBoxViewModel::ShowNoThanksLater() {
    co_await engine::SecondsRealtime(noThanksButtonDelay);
    LootBoxView& v = GetView();
    if (v.simpleClaimButtonText) v.simpleClaimButtonText->SetText(ScreenText("NoThanks", "NO THANKS"));
    if (v.simpleClaimButton) ButtonEffects::PopIn(v.simpleClaimButton->GetGameObject(), 0.1f);
}

void LootBoxViewModel::OnFillChanged(float value) {
    StartRoutine(Fill(progressAnimator->Value / 100.0f, value));
    progressAnimator->UpdateValue(Percent(value));
    if (std::fabs(value - 1.0f) >= 0.01f) return;
    LootBoxView& v = GetView();
    if (!v.topTextView) return OpenBox();
    engine::Tweens::Scale(v.topTextView->GetTransform(), 0.0f, 0.2f)
        .SetDelay(0.35f)
        .SetEase(engine::Ease::InBack)
        .SetUnscaled()
        .OnComplete([this] { OpenBox(); });
}

engine::Routine LootBoxViewModel::Fill(float from, float to) {
    float t = 0;
    while (t < 1) {
        LerpProgressFill(from + std::clamp(t, 0.0f, 1.0f) * (to - from));
        co_await engine::NextFrame();
        t += static_cast<float>(engine::Time::Current().UnscaledDeltaTime()) / 0.5f;
    }
    LerpProgressFill(to);
}

void LootBoxViewModel::OpenBox() {
    LootBoxView& v = GetView();
    LootBoxModel& model = *Model();
    if (v.uiFillMask) v.uiFillMask->SetEnabled(false);
    v.ToggleScreenBlocker(true);
    IEconomy* economy = ScreenServices::Current().Economy;
    const ItemData* reward = economy ? economy->GetItemData(model.RewardId.Value()) : nullptr;
    if (reward && v.thumbnail) v.thumbnail->Sprite = reward->thumbnail;
    if (reward && v.topTextView) v.topTextView->SetText(UpperCase(ItemName(*reward)));
    if (v.lootBoxImage && v.lootBoxOpened)
        MoveTo(*v.lootBoxImage, PlacedAt(*v.lootBoxOpened), 0.2f)
            .SetEase(engine::Ease::OutSine)
            .SetUnscaled();
    auto reveal = [this] {
        LootBoxView& view = GetView();
        const bool owned = Model()->rewardIsAlreadyUnlocked;
        SetShown(view.claimWithAdButton, !owned);
        if (owned) {
            SetShown(view.simpleClaimButton, true);
            if (view.simpleClaimButtonText)
                view.simpleClaimButtonText->SetText(ScreenText("Continue", "CONTINUE"));
        }
        if (view.topTextView)
            engine::Tweens::Scale(view.topTextView->GetTransform(), 1.0f, 0.2f)
                .SetEase(engine::Ease::OutBack)
                .SetUnscaled();
        if (!view.thumbnail) {
            view.ToggleScreenBlocker(false);
            return;
        }
        engine::Transform& picture = view.thumbnail->GetTransform();
        view.thumbnail->GetGameObject().SetActive(true);
        picture.SetLocalScale({0, 0, 0});
        if (view.thumbnailStart) PlaceOn(picture, *view.thumbnailStart);
        engine::Tweens::Scale(picture, 1.0f, 0.2f).SetEase(engine::Ease::OutBack).SetUnscaled();
        const engine::Vector2 end = PlacedAt(view.thumbnailEnd ? *view.thumbnailEnd : picture);
        MoveTo(picture, end, 0.2f).SetEase(engine::Ease::OutSine).SetUnscaled().OnComplete([this] {
            SetShown(GetView().shineEffect, true);
            GetView().ToggleScreenBlocker(false);
        });
    };
    if (v.lootBox)
        v.lootBox->Open(reveal);
    else
        reveal();
}

void LootBoxViewModel::Unbind() {
    _bindings.Clear();
    SetShown(GetView().lootBox, false);
}

}  // namespace game
