#include "game/combat/AirChasePlayers.h"

namespace game {

const engine::Template* AirChasePlayers::Find(const std::string& id) const {
    for (const Variant& variant : variants)
        if (variant.id == id && variant.gunner) return variant.gunner.get();
    return nullptr;
}

}  // namespace game
