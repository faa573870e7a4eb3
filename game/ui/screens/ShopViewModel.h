#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/ui/screens/Bindings.h"
#include "game/ui/screens/PageIndicatorElement.h"
#include "game/ui/screens/ShopItemElement.h"
#include "game/ui/screens/ShopModel.h"
#include "game/ui/screens/ShopView.h"
#include "game/ui/zeltmark/ViewModelOf.h"

namespace game {

// The shop popup: one snapping page per entry of the shown tab, a dot per page, and the price
// or "SELECTED" under the page in the middle.
class ShopViewModel : public ViewModelOf<ShopView, ShopModel> {
public:
    // Inactive prototypes inside the popup, copied for each page and dot.
    engine::Ref<ShopItemElement> pageTemplate;
    engine::Ref<PageIndicatorElement> dotTemplate;
    engine::Color positiveFeedbackColor = engine::Color::White;
    engine::Color negativeFeedbackColor = engine::Color::Red;

    const std::vector<engine::Ref<ShopItemElement>>& Elements() const { return elements; }
    const std::vector<engine::Ref<PageIndicatorElement>>& Indicators() const { return indicators; }

    void Serialize(engine::Fields& fields) override;

protected:
    void Bind() override;
    void Unbind() override;

private:
    void OnSelectedPageSetOrUpdated(ShopItemCategory category);
    void OnShopCurrentStateChanged(bool init, const ShopModel::ShopPageState& state);
    void UpdateItemList(const std::vector<const ShopItemModel*>& items);
    void UpdateSelectedItem(bool init, const std::string& itemId);
    void OnSelectionChangeEnd(int page);

    std::vector<engine::Ref<ShopItemElement>> elements;
    std::vector<engine::Ref<PageIndicatorElement>> indicators;
    bool recoverScrollerOutOfRange = false;
    bool internalPageChange = false;
    // The page our own change heads for: a report of another page is the player's swipe.
    int _internalTarget = -1;
    Bindings _bindings;
};

}  // namespace game
