#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "game/flow/SessionData.h"
#include "kernel/toolkit/SingletonBehaviour.h"

namespace game {

class PlayerBehaviourBase;

// The current level session. Main thread.
class SessionManager final : public kernel::SingletonBehaviour<SessionManager> {
public:
    static constexpr int CONTINUE_HEALTH = 50;

    void InitializeSession();
    void DisposeSession();
    int GetPlayerHealthForSession(const PlayerBehaviourBase& player);
    void UpdatePlayerHealth(const PlayerBehaviourBase& player);
    void ResumeSession();
    void ConsumeCanContinue() { data.canContinue = false; }

    SessionData data;

protected:
    void OnTeardown() override;

private:
    void StopListening();

    std::vector<StationaryWeaponType> keys;
    engine::Subscription _damaged;
};

}  // namespace game
