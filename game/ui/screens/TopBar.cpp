#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/screens/ScreenNumbers.h"
#include "game/ui/screens/ScreenServices.h"
#include "game/ui/screens/ScreenTexts.h"
#include "game/ui/screens/SettingsViewModel.h"
#include "game/ui/screens/Shown.h"
#include "game/ui/screens/TopBarViewModel.h"
#include "game/ui/zeltmark/GameUIModule.h"

namespace game {

void TopBarModel::OpenSettingsPopup() {
    GameUIModule* module = GameUIModule::Instance();
    if (auto* settings = module ? module->Get<SettingsViewModel>() : nullptr) settings->Open();
}

void TopBarModel::OpenShop() {
    if (IScreenFlow* flow = ScreenServices::Current().Flow) flow->ShowShopOnTop();
}

void TopBarView::Serialize(engine::Fields& fields) {
    SimpleView::Serialize(fields);
    fields.Field("targetLockContainer", targetLockContainer);
    fields.Field("moneyIndicatorShopButton", moneyIndicatorShopButton);
    fields.Field("moneyIndicatorAnimator", moneyIndicatorAnimator);
    fields.Field("levelIndicator", levelIndicator);
    fields.Field("moneyIndicator", moneyIndicator);
    fields.Field("settingsButton", settingsButton);
}

void TopBarView::OnStart() {
    auto* panel =
        moneyIndicatorShopButton ? engine::ui::RectOf(moneyIndicatorShopButton->GetGameObject()) : nullptr;
    engine::ui::Canvas* canvas = panel ? panel->GetCanvas() : nullptr;
    if (!canvas || &canvas->GetGameObject() == &panel->GetGameObject()) return;
    const engine::Rect before = panel->ScreenRect();
    const engine::Vector2 size = panel->GetRect().Size();
    const engine::Vector2 pivot = before.Min() + engine::Vector2::Scale(before.Size(), panel->Pivot);
    panel->GetTransform().SetParent(&canvas->GetTransform(), false);
    panel->GetTransform().SetAsLastSibling();
    // Fixed anchors: the old parent's size no longer counts.
    panel->AnchorMin = panel->AnchorMax = {0.5f, 0.5f};
    panel->SetSize(size);
    panel->SetScreenPosition(pivot);
    SetShown(moneyIndicatorShopButton, IsOpened());
}

void TopBarView::Open(Callback onComplete) {
    SetShown(moneyIndicatorShopButton, true);
    SimpleView::Open(std::move(onComplete));
}

void TopBarView::Close(Callback onComplete) {
    SetShown(moneyIndicatorShopButton, false);
    SimpleView::Close(std::move(onComplete));
}

void TopBarView::ToggleImmediate(bool state) {
    SetShown(moneyIndicatorShopButton, state);
    SimpleView::ToggleImmediate(state);
}

const int TopBarViewModel::MoneyIndicatorReset = engine::Animator::StringToHash("reset");
const int TopBarViewModel::MoneyIndicatorOpen = engine::Animator::StringToHash("open");

void TopBarViewModel::Bind() {
    TopBarView& v = GetView();
    TopBarModel& model = *Model();
    engine::Ref<engine::ui::Text> moneyLabel = v.moneyIndicator;
    moneyAnimator = std::make_unique<kernel::NumberAnimator>(
        [moneyLabel](const std::string& text) {
            if (moneyLabel) moneyLabel->SetText(text);
        },
        0.5f, &GroupedNumber);
    _bindings.Subscribe(model.Money, [this](bool init, const int& value) {
        if (init)
            moneyAnimator->InitializeValue(value);
        else
            moneyAnimator->UpdateValue(value);
    });
    _bindings.Subscribe(model.Level, [this](bool, const int&) { ShowLevel(); });
    _bindings.Subscribe(model.ShowMoney, [&v](bool init, const bool& value) {
        if (!v.moneyIndicatorAnimator) return;
        if (init) v.moneyIndicatorAnimator->SetTrigger(MoneyIndicatorReset);
        v.moneyIndicatorAnimator->SetBool(MoneyIndicatorOpen, value);
    });
    _bindings.Subscribe(model.ShowTargetLock,
                        [&v](bool, const bool& value) { SetShown(v.targetLockContainer, value); });
    _bindings.Subscribe(model.SettingsButtonState,
                        [&v](bool, const bool& value) { SetShown(v.settingsButton, value); });
    // A label shown for the first time gets the bare text from its localized view.
    _bindings.Subscribe(model.LevelIndicatorVisible, [this, &v](bool, const bool& value) {
        SetShown(v.levelIndicator, value);
        ShowLevel();
    });
    if (v.settingsButton) _bindings.OnClick(*v.settingsButton, [&model] { model.OpenSettingsPopup(); });
    if (v.moneyIndicatorShopButton)
        _bindings.OnClick(*v.moneyIndicatorShopButton, [&model] { model.OpenShop(); });
}

void TopBarViewModel::Unbind() {
    _bindings.Clear();
}

void TopBarViewModel::OnFrame() {
    if (moneyAnimator) moneyAnimator->Tick(static_cast<float>(engine::Time::Current().UnscaledDeltaTime()));
    ShowLevel();
}

void TopBarViewModel::ShowLevel() {
    if (!HasView() || !Model()) return;
    TopBarView& v = GetView();
    if (!v.levelIndicator) return;
    const std::string text = ScreenText("Level", "LEVEL {0}", std::to_string(Model()->Level.Value()));
    if (v.levelIndicator->GetText() != text) v.levelIndicator->SetText(text);
}

}  // namespace game
