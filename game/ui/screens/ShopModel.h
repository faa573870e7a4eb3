#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "game/ui/screens/RewardedReadyListener.h"
#include "game/ui/screens/ShopItemCategory.h"
#include "kernel/toolkit/Subject.h"

namespace game {

struct ShopItemModel;

// The shop popup's values, kept for the whole game scene so that the last tab and page
// survive between openings. A weapon the player owns is selected as soon as it is shown.
class ShopModel {
public:
    // The entries of one tab and the one shown in the middle.
    struct ShopPageState {
        // Shared by every state of one tab: a new tab builds a new list.
        std::shared_ptr<const std::vector<const ShopItemModel*>> items;
        std::string selectedItemId;

        // The same list object and the same id.
        bool operator==(const ShopPageState& other) const {
            return items == other.items && selectedItemId == other.selectedItemId;
        }
    };

    ShopModel();
    ShopModel(const ShopModel&) = delete;
    ShopModel& operator=(const ShopModel&) = delete;
    ~ShopModel();

    // Raised once a buy or an ad unlock has made the shown entry owned and selected.
    engine::Event<> ItemUnlockedAndSelected;
    // Run once after the popup has closed, then cleared.
    std::function<void()> customCloseAction;
    kernel::Subject<ShopItemCategory> SelectedPage{ShopItemCategory::Mortar};
    kernel::Subject<ShopPageState> CurrentState;
    kernel::Subject<bool> CanWatchAds{false};
    // Input of the popup is blocked.
    kernel::Subject<bool> Locked{false};

    // The shown entry is owned.
    bool IsUnlocked() const;
    // The coins cover the shown entry's cost; false for an id without entry.
    bool CanUnlock() const;
    // The entry of the shown id in the current list, none when it has none.
    const ShopItemModel* SelectedEntry() const;

    // By the opener, before each opening: follow the rewarded ad's readiness.
    void Initialize();
    void Dispose();
    void UnlockItem();
    void UnlockItemWithAd();
    void Close();

private:
    static ShopPageState PageOf(ShopItemCategory category);
    void OnSelectedPageSetOrUpdated(bool init, ShopItemCategory category);
    void OnCurrentPageSetOrChanged(bool init, const ShopPageState& state);

    kernel::Subscription _pageSubscription;
    kernel::Subscription _stateSubscription;
    RewardedReadyListener _adState;
};

}  // namespace game
