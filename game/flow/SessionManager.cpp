#include "game/flow/SessionManager.h"

#include <algorithm>

#include "game/combat/PlayerBehaviourBase.h"

namespace game {

void SessionManager::InitializeSession() {
    data.canContinue = true;
    data.playerHealth.clear();
    data.buildingKills = data.airKills = data.groundKills = 0;
    if (!_damaged)
        _damaged = PlayerBehaviourBase::PlayerDamaged().Subscribe(
            [this](PlayerBehaviourBase& player) { UpdatePlayerHealth(player); });
}

void SessionManager::DisposeSession() {
    data.playerHealth.clear();
    data.buildingKills = data.airKills = data.groundKills = 0;
    StopListening();
}

int SessionManager::GetPlayerHealthForSession(const PlayerBehaviourBase& player) {
    auto [entry, added] = data.playerHealth.try_emplace(player.Type(), player.PlayerInitialHealth());
    return entry->second;
}

void SessionManager::UpdatePlayerHealth(const PlayerBehaviourBase& player) {
    data.playerHealth[player.Type()] = player.PlayerCurrentHealth();
}

void SessionManager::ResumeSession() {
    data.canContinue = false;
    keys.clear();
    for (const auto& [type, health] : data.playerHealth) keys.push_back(type);
    for (auto type : keys) data.playerHealth[type] = std::max(data.playerHealth[type], CONTINUE_HEALTH);
}

void SessionManager::StopListening() {
    if (_damaged) PlayerBehaviourBase::PlayerDamaged().Unsubscribe(_damaged);
    _damaged = {};
}

void SessionManager::OnTeardown() {
    StopListening();
    SingletonBehaviour::OnTeardown();
}

}  // namespace game
