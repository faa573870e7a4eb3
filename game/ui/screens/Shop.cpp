#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/screens/ScreenServices.h"
#include "game/ui/screens/ScreenTexts.h"
#include "game/ui/screens/ShopItemModel.h"
#include "game/ui/screens/ShopViewModel.h"
#include "game/ui/screens/Shown.h"
#include "game/ui/screens/TopBarViewModel.h"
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
}  // namespace

ShopModel::ShopModel() : CurrentState(PageOf(ShopItemCategory::Mortar)) {
    _pageSubscription = SelectedPage.Subscribe(
        [this](bool init, const ShopItemCategory& category) { OnSelectedPageSetOrUpdated(init, category); });
    _stateSubscription = CurrentState.Subscribe(
        [this](bool init, const ShopPageState& state) { OnCurrentPageSetOrChanged(init, state); });
}

ShopModel::~ShopModel() {
    SelectedPage.Unsubscribe(_pageSubscription);
    CurrentState.Unsubscribe(_stateSubscription);
    Dispose();
}

ShopModel::ShopPageState ShopModel::PageOf(ShopItemCategory category) {
    IEconomy* economy = ScreenServices::Current().Economy;
    auto items = std::make_shared<std::vector<const ShopItemModel*>>();
    if (economy) *items = economy->ShopItems(category);
    std::erase(*items, nullptr);
    const ShopItemModel* selected = economy ? economy->GetSelectedItem(category) : nullptr;
    // A stored selection from another tab is not shown here.
    if (std::find(items->begin(), items->end(), selected) == items->end())
        selected = items->empty() ? nullptr : items->front();
    return {items, selected ? selected->Id() : std::string()};
}

const ShopItemModel* ShopModel::SelectedEntry() const {
    const ShopPageState& state = CurrentState.Value();
    if (!state.items) return nullptr;
    auto it = std::find_if(state.items->begin(), state.items->end(), [&state](const ShopItemModel* entry) {
        return entry->Id() == state.selectedItemId;
    });
    return it == state.items->end() ? nullptr : *it;
}

bool ShopModel::IsUnlocked() const {
    IEconomy* economy = ScreenServices::Current().Economy;
    const std::string& id = CurrentState.Value().selectedItemId;
    return economy && !id.empty() && economy->GetQuantity(id) > 0;
}

bool ShopModel::CanUnlock() const {
    const ShopItemModel* entry = SelectedEntry();
    IPlayerState* player = ScreenServices::Current().Player;
    return entry && player && player->Coin() >= entry->cost;
}

void ShopModel::OnSelectedPageSetOrUpdated(bool init, ShopItemCategory category) {
    if (!init) CurrentState.SetValue(PageOf(category));
}

void ShopModel::OnCurrentPageSetOrChanged(bool init, const ShopPageState& state) {
    // Equip on browse: an owned weapon is selected as soon as it is shown.
    if (init || !IsUnlocked()) return;
    if (IEconomy* economy = ScreenServices::Current().Economy)
        economy->SetSelected(SelectedPage.Value(), state.selectedItemId);
}

void ShopModel::Initialize() {
    _adState.Start([this](bool ready) { CanWatchAds.SetValue(ready); });
}

void ShopModel::Dispose() {
    _adState.Stop();
}

void ShopModel::UnlockItem() {
    IEconomy* economy = ScreenServices::Current().Economy;
    // Below the price the purchase is refused here as well as by the shop.
    if (!economy || !CanUnlock()) return;
    auto [bought, entry] = economy->BuyItem(CurrentState.Value().selectedItemId);
    if (!bought || !entry) return;
    economy->SetSelected(entry->category, entry->Id());
    ItemUnlockedAndSelected.Raise();
}

void ShopModel::UnlockItemWithAd() {
    IScreenFlow* flow = ScreenServices::Current().Flow;
    if (!flow) return;
    Locked.SetValue(true);
    flow->ShowRewardedVideo(
        [this] {
            IEconomy* economy = ScreenServices::Current().Economy;
            if (economy && SelectedEntry()) {
                const std::string id = CurrentState.Value().selectedItemId;
                if (!IsUnlocked()) economy->UnlockItem(id);
                economy->SetSelected(SelectedPage.Value(), id);
                ItemUnlockedAndSelected.Raise();
            }
            Locked.SetValue(false);
        },
        [this] { Locked.SetValue(false); });
}

void ShopModel::Close() {
    Dispose();
    auto* viewModel = Find<ShopViewModel>();
    if (!viewModel) return;
    viewModel->Close([this] {
        ShowTopBarMoney(false);
        if (auto action = std::exchange(customCloseAction, {})) action();
    });
}

void ShopView::Serialize(engine::Fields& fields) {
    AnimatedView::Serialize(fields);
    fields.Field("popupContentRoot", popupContentRoot);
    fields.Field("mortarCategoryButton", mortarCategoryButton);
    fields.Field("antiAirCategoryButton", antiAirCategoryButton);
    fields.Field("antiTankCategoryButton", antiTankCategoryButton);
    fields.Field("buyButton", buyButton);
    fields.Field("freeButton", freeButton);
    fields.Field("topCloseButton", topCloseButton);
    fields.Field("bottomCloseButton", bottomCloseButton);
    fields.Field("elementsRoot", elementsRoot);
    fields.Field("indicatorRoot", indicatorRoot);
    fields.Field("scrollSnap", scrollSnap);
    fields.Field("textDisplay", textDisplay);
}

void ShopView::OnStart() {
    if (!popupContentRoot) return;
    engine::Transform& content = *popupContentRoot;
    _contentPosition = content.LocalPosition();
    content.SetLocalScale({1, 1, 1});
    content.GetGameObject().SetActive(true);
    content.SetLocalPosition({-100000, 0, 0});
    _preLayoutPending = true;
}

void ShopView::OnFixedStep() {
    if (!_preLayoutPending || !popupContentRoot) return;
    _preLayoutPending = false;
    engine::Transform& content = *popupContentRoot;
    content.SetLocalPosition(_contentPosition);
    content.GetGameObject().SetActive(false);
    content.SetLocalScale({0, 0, 0});
}

void ShopViewModel::Serialize(engine::Fields& fields) {
    ViewModelOf::Serialize(fields);
    fields.Field("pageTemplate", pageTemplate);
    fields.Field("dotTemplate", dotTemplate);
    fields.Field("positiveFeedbackColor", positiveFeedbackColor);
    fields.Field("negativeFeedbackColor", negativeFeedbackColor);
}

void ShopViewModel::Bind() {
    ShopView& v = GetView();
    ShopModel& model = *Model();
    _bindings.Subscribe(model.Locked, [&v](bool, const bool& locked) { v.ToggleScreenBlocker(locked); });
    _bindings.Subscribe(model.SelectedPage, [this](bool, const ShopItemCategory& category) {
        OnSelectedPageSetOrUpdated(category);
    });
    _bindings.Subscribe(model.CurrentState, [this](bool init, const ShopModel::ShopPageState& state) {
        OnShopCurrentStateChanged(init, state);
    });
    _bindings.Subscribe(model.CanWatchAds, [&v](bool, const bool& ready) {
        if (v.freeButton) v.freeButton->SetInteractable(ready);
    });
    if (v.scrollSnap)
        _bindings.Subscribe(*v.scrollSnap, v.scrollSnap->OnPageChanged,
                            [this](int page) { OnSelectionChangeEnd(page); });
    if (v.buyButton)
        _bindings.Subscribe(*v.buyButton, v.buyButton->onClick, [&model] { model.UnlockItem(); });
    if (v.freeButton)
        _bindings.Subscribe(*v.freeButton, v.freeButton->onClick, [&model] { model.UnlockItemWithAd(); });
    if (v.topCloseButton) _bindings.OnClick(*v.topCloseButton, [&model] { model.Close(); });
    if (v.bottomCloseButton) _bindings.OnClick(*v.bottomCloseButton, [&model] { model.Close(); });
    _bindings.Subscribe(ShopCategoryButton::TabSelected,
                        [&model](ShopItemCategory category) { model.SelectedPage.SetValue(category); });
    _bindings.Subscribe(model.ItemUnlockedAndSelected,
                        [this] { UpdateSelectedItem(false, Model()->CurrentState.Value().selectedItemId); });
}

void ShopViewModel::Unbind() {
    _bindings.Clear();
}

void ShopViewModel::OnSelectedPageSetOrUpdated(ShopItemCategory category) {
    ShopView& v = GetView();
    if (v.mortarCategoryButton)
        v.mortarCategoryButton->SetSelectedWithoutNotify(category == ShopItemCategory::Mortar);
    if (v.antiAirCategoryButton)
        v.antiAirCategoryButton->SetSelectedWithoutNotify(category == ShopItemCategory::AntiAir);
    if (v.antiTankCategoryButton)
        v.antiTankCategoryButton->SetSelectedWithoutNotify(category == ShopItemCategory::AntiTank);
}

void ShopViewModel::OnShopCurrentStateChanged(bool init, const ShopModel::ShopPageState& state) {
    static const std::vector<const ShopItemModel*> none;
    UpdateItemList(state.items ? *state.items : none);
    UpdateSelectedItem(init, state.selectedItemId);
}

void ShopViewModel::UpdateItemList(const std::vector<const ShopItemModel*>& items) {
    ShopView& v = GetView();
    const std::size_t n = items.size();
    const std::size_t m = elements.size();
    for (std::size_t i = 0; i < std::min(n, m); ++i) {
        if (elements[i]) {
            elements[i]->Set(*items[i]);
            elements[i]->GetGameObject().SetActive(true);
        }
        SetShown(indicators[i], true);
    }
    const bool creating = n > m && pageTemplate && dotTemplate;
    for (std::size_t i = m; creating && i < n; ++i) {
        engine::GameObject& page = engine::Instantiate(pageTemplate->GetGameObject(), v.elementsRoot.Get());
        page.SetActive(true);
        auto* element = page.GetComponent<ShopItemElement>();
        if (v.scrollSnap)
            if (auto* rect = page.GetComponent<engine::ui::RectTransform>()) v.scrollSnap->AddPage(*rect);
        elements.emplace_back(element);
        if (element) element->Set(*items[i]);
        engine::GameObject& dot = engine::Instantiate(dotTemplate->GetGameObject(), v.indicatorRoot.Get());
        dot.SetActive(true);
        indicators.emplace_back(dot.GetComponent<PageIndicatorElement>());
    }
    for (std::size_t i = m; i-- > n;) {
        if (v.scrollSnap) v.scrollSnap->RemovePage(static_cast<int>(i));
        // The page's and dot's objects go, not only their components.
        if (elements[i]) engine::Destroy(elements[i]->GetGameObject());
        if (indicators[i]) engine::Destroy(indicators[i]->GetGameObject());
        elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i));
        indicators.erase(indicators.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (creating && v.scrollSnap) {
        if (v.scrollSnap->PreviousButton) v.scrollSnap->PreviousButton->GetTransform().SetAsFirstSibling();
        if (v.scrollSnap->NextButton) v.scrollSnap->NextButton->GetTransform().SetAsLastSibling();
    }
}

void ShopViewModel::UpdateSelectedItem(bool init, const std::string& itemId) {
    ShopView& v = GetView();
    ShopModel& model = *Model();
    const bool owned = model.IsUnlocked();
    SetShown(v.textDisplay, true);
    if (v.buyButton) v.buyButton->SetInteractable(model.CanUnlock());
    SetShown(v.buyButton, !owned);
    SetShown(v.freeButton, !owned);
    const auto& items = model.CurrentState.Value().items;
    for (std::size_t i = 0; items && i < items->size() && i < indicators.size(); ++i) {
        const bool shown = (*items)[i]->Id() == itemId;
        if (indicators[i]) indicators[i]->SetState(shown);
        if (!shown) continue;
        internalPageChange = !init;
        _internalTarget = static_cast<int>(i);
        if (v.scrollSnap) v.scrollSnap->GoToPage(_internalTarget);
    }
    if (!v.textDisplay) return;
    if (owned) {
        v.textDisplay->SetText(ScreenText("Selected", "SELECTED"));
        v.textDisplay->Color = positiveFeedbackColor;
        return;
    }
    const ShopItemModel* entry = model.SelectedEntry();
    const bool affordable = model.CanUnlock();
    v.textDisplay->SetText("$" + std::to_string(entry ? entry->cost : 0));
    v.textDisplay->Color = affordable ? positiveFeedbackColor : negativeFeedbackColor;
}

void ShopViewModel::OnSelectionChangeEnd(int page) {
    if (internalPageChange) {
        internalPageChange = false;
        if (page == _internalTarget) return;
    }
    ShopModel& model = *Model();
    if (recoverScrollerOutOfRange) {
        model.Locked.SetValue(false);
        recoverScrollerOutOfRange = false;
    }
    const auto items = model.CurrentState.Value().items;
    if (!items || items->empty()) return;
    const int count = static_cast<int>(items->size());
    if (page >= count || page < 0) {
        const int index = page < 0 ? 0 : count - 1;
        model.Locked.SetValue(true);
        recoverScrollerOutOfRange = true;
        model.CurrentState.SetValue({items, (*items)[static_cast<std::size_t>(index)]->Id()});
        // The scroller's report of this correction must not be ignored: it ends the lock.
        internalPageChange = false;
        if (GetView().scrollSnap) GetView().scrollSnap->GoToPage(index);
        page = index;
    }
    model.CurrentState.SetValue({items, (*items)[static_cast<std::size_t>(page)]->Id()});
}

}  // namespace game
