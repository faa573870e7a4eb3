#include "game/ui/screens/RegisterScreens.h"
#include "localization/LocalizedView.h"

#include "engine/core/Registry.h"
#include "game/ui/screens/CrossPromoViewModelLarge.h"
#include "game/ui/screens/CrossPromoViewModelSmall.h"
#include "game/ui/screens/DefeatViewModel.h"
#include "game/ui/screens/ForceOfferUpdateViewModel.h"
#include "game/ui/screens/HealthView.h"
#include "game/ui/screens/HitMarkerView.h"
#include "game/ui/screens/LocalScaleXView.h"
#include "game/ui/screens/LootBoxBehaviour.h"
#include "game/ui/screens/LootBoxViewModel.h"
#include "game/ui/screens/MapView.h"
#include "game/ui/screens/ModernToggleElement.h"
#include "game/ui/screens/NoInternetConnectionViewModel.h"
#include "game/ui/screens/RankUpViewModel.h"
#include "game/ui/screens/RateUsViewModel.h"
#include "game/ui/screens/SettingsViewModel.h"
#include "game/ui/screens/ShopViewModel.h"
#include "game/ui/screens/SliderView.h"
#include "game/ui/screens/TextView.h"
#include "game/ui/screens/TopBarViewModel.h"
#include "game/ui/screens/VictoryViewModel.h"

namespace game {

void RegisterScreens(engine::Registry& registry) {
    // The templates' labels carry localized views; registering a type again changes nothing.
    registry.AddComponent<localization::LocalizedView>();
    registry.AddComponent<TopBarView>("TopBarView");
    registry.AddComponent<TopBarViewModel>("TopBarViewModel");
    registry.AddComponent<VictoryView>("VictoryView");
    registry.AddComponent<VictoryViewModel>("VictoryViewModel");
    registry.AddComponent<VictoryViewWithHalfCP>("VictoryViewWithHalfCP");
    registry.AddComponent<VictoryViewModelWithHalfCP>("VictoryViewModelWithHalfCP");
    registry.AddComponent<AirChaseLevelVictoryView>("AirChaseLevelVictoryView");
    registry.AddComponent<AirChaseLevelVictoryViewModel>("AirChaseLevelVictoryViewModel");
    registry.AddComponent<DefeatView>("DefeatView");
    registry.AddComponent<DefeatViewModel>("DefeatViewModel");
    registry.AddComponent<RankView>("RankView");
    registry.AddComponent<RankUpView>("RankUpView");
    registry.AddComponent<RankUpViewModel>("RankUpViewModel");
    registry.AddComponent<ModernToggleElement>("ModernToggleElement");
    registry.AddComponent<SettingsView>("SettingsView");
    registry.AddComponent<SettingsViewModel>("SettingsViewModel");
    registry.AddComponent<RateUsView>("RateUsView");
    registry.AddComponent<RateUsViewModel>("RateUsViewModel");
    registry.AddComponent<ForceOfferUpdateView>("ForceOfferUpdateView");
    registry.AddComponent<ForceOfferUpdateViewModel>("ForceOfferUpdateViewModel");
    registry.AddComponent<NoInternetConnectionView>("NoInternetConnectionView");
    registry.AddComponent<NoInternetConnectionViewModel>("NoInternetConnectionViewModel");
    registry.AddComponent<LootBoxBehaviour>("LootBoxBehaviour");
    registry.AddComponent<LootBoxView>("LootBoxView");
    registry.AddComponent<LootBoxViewModel>("LootBoxViewModel");
    registry.AddComponent<HealthView>("HealthView");
    registry.AddComponent<SliderView>("SliderView");
    registry.AddComponent<TextView>("TextView");
    registry.AddComponent<LocalScaleXView>("LocalScaleXView");
    registry.AddComponent<HitMarkerView>("HitMarkerView");
    registry.AddComponent<OnOffIndicator>("OnOffIndicator");
    registry.AddComponent<LevelPinView>("LevelPinView");
    registry.AddComponent<MapView>("MapView");
    registry.AddComponent<CustomButtonElement>("CustomButtonElement");
    registry.AddComponent<ShopCategoryButton>("ShopCategoryButton");
    registry.AddComponent<ShopItemElement>("ShopItemElement");
    registry.AddComponent<PageIndicatorElement>("PageIndicatorElement");
    registry.AddComponent<ShopView>("ShopView");
    registry.AddComponent<ShopViewModel>("ShopViewModel");
    registry.AddComponent<CrossPromoViewLarge>("CrossPromoViewLarge");
    registry.AddComponent<CrossPromoViewModelLarge>("CrossPromoViewModelLarge");
    registry.AddComponent<CrossPromoViewSmall>("CrossPromoViewSmall");
    registry.AddComponent<CrossPromoViewModelSmall>("CrossPromoViewModelSmall");
}

}  // namespace game
