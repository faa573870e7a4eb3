#include "game/combat/GunnerMount.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/combat/AirChasePlayers.h"
#include "game/combat/ICombatFlow.h"
#include "game/combat/MachineGunPlayerBehaviour.h"

namespace game {
namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

std::string GunnerMount::SelectedAntiTankId(const StationaryWeaponSettings& settings) {
    ICombatFlow& flow = CombatFlow::Current();
    std::string id = flow.SelectedWeapon(StationaryWeaponType::AntiTank);
    const bool invalid = IsBlank(id) || !flow.IsShopWeapon(id, StationaryWeaponType::AntiTank);
    flow.SetInvalidWeaponIdRecovered(invalid);
    if (invalid) {
        id = settings.defaultWeaponId;
        flow.UnlockAndSelect(id, StationaryWeaponType::AntiTank);
    }
    flow.SetLastSpawnedWeaponId(id);
    return id;
}

MachineGunPlayerBehaviour* GunnerMount::Mount(const AirChasePlayers* players, engine::Transform& seat,
                                              const StationaryWeaponSettings& settings) {
    const std::string id = SelectedAntiTankId(settings);
    const engine::Template* gunner = nullptr;
    if (players && CombatFlow::Current().IsWeaponItem(id)) gunner = players->Find(id);
    if (!gunner) {
        // A content gap must not leave the level without a gun: the default weapon serves.
        engine::Log::Warning("Weapon " + id + " is no weapon item or has no gunner; mounting the default " +
                             settings.defaultWeaponId);
        if (players) gunner = players->Find(settings.defaultWeaponId);
    }
    if (!gunner) {
        engine::Log::Error("No gunner for the default weapon " + settings.defaultWeaponId);
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*gunner, seat.Position(), seat.Rotation(), &seat);
    auto* gun = copy.GetComponent<MachineGunPlayerBehaviour>();
    if (!gun) {
        engine::Log::Error("Gunner " + copy.Name() + " has no gun");
        engine::Destroy(copy);
        return nullptr;
    }
    const StationaryWeaponSettings* authored = &settings;
    gun->Initialize({std::monostate{}, GUNNER_HEALTH, authored});
    gun->BulletSpeed = GUNNER_BULLET_SPEED;
    return gun;
}

}  // namespace game
