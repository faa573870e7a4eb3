#pragma once

#include <map>

#include "engine/math/Vector2.h"
#include "game/combat/VehicleType.h"
#include "kernel/toolkit/SingletonBehaviour.h"

namespace game {

// The game scene's hit throttle: an enemy with the player in its sights lands a hit only when
// granted, at a rate between two authored bounds set by the stage's enemy count.
class EnemyManager : public kernel::SingletonBehaviour<EnemyManager> {
public:
    struct Range {
        int x = 0;
        int y = 0;
        void Serialize(engine::Fields& fields);
    };

    std::map<VehicleType, float> vehicleSpeeds;
    engine::Vector2 maxMortarHitsPerSecond;
    engine::Vector2 maxAircraftHitsPerSecond;
    engine::Vector2 maxGroundVehicleHitsPerSecond;
    Range enemyCountRange;

    // A stage started with this many vehicles and enemy mortars; the hits are granted until
    // every started stage is disposed.
    void Initialize(int enemyCount);
    void Dispose();
    float GetSpeed(VehicleType type) const;
    bool RequestMortarHit();
    bool RequestAircraftHit();
    bool RequestGroundVehicleHit();

    float MortarHitInterval() const { return mortarHitInterval; }
    float AircraftHitInterval() const { return aircraftHitInterval; }
    float GroundVehicleHitInterval() const { return groundVehicleHitInterval; }

    void Serialize(engine::Fields& fields) override;

protected:
    void OnFrame() override;

private:
    float mortarHitInterval = 0.0f;
    float aircraftHitInterval = 0.0f;
    float groundVehicleHitInterval = 0.0f;
    float timeSinceLastPlayerMortarHit = 0.0f;
    float timeSinceLastPlayerAircraftHit = 0.0f;
    float timeSinceLastPlayerGroundVehicleHit = 0.0f;
    int _runningStages = 0;
};

}  // namespace game
