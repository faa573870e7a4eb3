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

}  // namespace game
