#pragma once

#include <optional>

#include "game/combat/StationaryWeaponType.h"
#include "game/ui/screens/ShopItemCategory.h"

namespace game {

// Each shop tab is also a selected-weapon slot, mapped to the weapon type of the same name.
inline bool IsWeaponCategory(ShopItemCategory category) {
    return category == ShopItemCategory::Mortar || category == ShopItemCategory::AntiTank ||
           category == ShopItemCategory::AntiAir;
}

inline std::optional<ShopItemCategory> CategoryOf(StationaryWeaponType type) {
    switch (type) {
        case StationaryWeaponType::Mortar:
            return ShopItemCategory::Mortar;
        case StationaryWeaponType::AntiTank:
            return ShopItemCategory::AntiTank;
        case StationaryWeaponType::AntiAir:
            return ShopItemCategory::AntiAir;
    }
    return std::nullopt;
}

// The weapon type of the tab of the same name; none for a value that names no tab.
inline std::optional<StationaryWeaponType> WeaponTypeOf(ShopItemCategory category) {
    switch (category) {
        case ShopItemCategory::Mortar:
            return StationaryWeaponType::Mortar;
        case ShopItemCategory::AntiTank:
            return StationaryWeaponType::AntiTank;
        case ShopItemCategory::AntiAir:
            return StationaryWeaponType::AntiAir;
    }
    return std::nullopt;
}

}  // namespace game
