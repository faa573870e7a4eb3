#include "game/combat/EnemyManager.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace game {
namespace {

// One over the rate interpolated from y (few enemies) to x (many); infinite at rate 0.
float Interval(engine::Vector2 hitsPerSecond, float a) {
    return 1.0f / (hitsPerSecond.y + (hitsPerSecond.x - hitsPerSecond.y) * a);
}

struct SpeedEntry {
    int Type = 0;
    float Speed = 0.0f;
    void Serialize(engine::Fields& fields) {
        fields.Field("Type", Type);
        fields.Field("Speed", Speed);
    }
};

}  // namespace

void EnemyManager::Range::Serialize(engine::Fields& fields) {
    fields.Field("x", x);
    fields.Field("y", y);
}

void EnemyManager::Serialize(engine::Fields& fields) {
    std::vector<SpeedEntry> speeds;
    for (const auto& [type, speed] : vehicleSpeeds) speeds.push_back({static_cast<int>(type), speed});
    fields.Field("vehicleSpeeds", speeds);
    vehicleSpeeds.clear();
    for (const auto& entry : speeds) vehicleSpeeds[static_cast<VehicleType>(entry.Type)] = entry.Speed;
    fields.Field("maxMortarHitsPerSecond", maxMortarHitsPerSecond);
    fields.Field("maxAircraftHitsPerSecond", maxAircraftHitsPerSecond);
    fields.Field("maxGroundVehicleHitsPerSecond", maxGroundVehicleHitsPerSecond);
    fields.Field("enemyCountRange", enemyCountRange);
    // Equal bounds would divide by zero in every interval.
    if (enemyCountRange.x == enemyCountRange.y && (enemyCountRange.x != 0 || enemyCountRange.y != 0)) {
        engine::Log::Error("EnemyManager: enemyCountRange bounds must differ; using " +
                           std::to_string(enemyCountRange.x) + ".." + std::to_string(enemyCountRange.x + 1));
        enemyCountRange.y = enemyCountRange.x + 1;
    }
}

void EnemyManager::Initialize(int enemyCount) {
    ++_runningStages;
    SetEnabled(true);
    timeSinceLastPlayerMortarHit = 0.0f;
    timeSinceLastPlayerAircraftHit = 0.0f;
    timeSinceLastPlayerGroundVehicleHit = 0.0f;
    const int span = enemyCountRange.y - enemyCountRange.x;
    const float a =
        span == 0 ? 0.0f
                  : std::clamp(static_cast<float>(enemyCount - enemyCountRange.x) / static_cast<float>(span),
                               0.0f, 1.0f);
    mortarHitInterval = Interval(maxMortarHitsPerSecond, a);
    aircraftHitInterval = Interval(maxAircraftHitsPerSecond, a);
    groundVehicleHitInterval = Interval(maxGroundVehicleHitsPerSecond, a);
}

void EnemyManager::Dispose() {
    // A retried level starts its stage before the level it replaces is torn down, in the same
    // frame: that level's end must not silence the new one's enemies.
    if (_runningStages > 0) --_runningStages;
    if (_runningStages == 0) SetEnabled(false);
}

float EnemyManager::GetSpeed(VehicleType type) const {
    auto it = vehicleSpeeds.find(type);
    return it == vehicleSpeeds.end() ? 0.0f : it->second;
}

void EnemyManager::OnFrame() {
    const float dt = static_cast<float>(engine::Time::Current().DeltaTime());
    timeSinceLastPlayerMortarHit += dt;
    timeSinceLastPlayerAircraftHit += dt;
    timeSinceLastPlayerGroundVehicleHit += dt;
}

bool EnemyManager::RequestMortarHit() {
    if (!(timeSinceLastPlayerMortarHit > mortarHitInterval)) return false;
    timeSinceLastPlayerMortarHit = 0.0f;
    return true;
}

bool EnemyManager::RequestAircraftHit() {
    if (!(timeSinceLastPlayerMortarHit > aircraftHitInterval &&
          timeSinceLastPlayerAircraftHit > aircraftHitInterval))
        return false;
    timeSinceLastPlayerAircraftHit = 0.0f;
    return true;
}

bool EnemyManager::RequestGroundVehicleHit() {
    if (!(timeSinceLastPlayerMortarHit > groundVehicleHitInterval &&
          timeSinceLastPlayerGroundVehicleHit > groundVehicleHitInterval))
        return false;
    timeSinceLastPlayerGroundVehicleHit = 0.0f;
    return true;
}

}  // namespace game
