#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class AudioSource;
class SplineFollower;
struct ControlPointReachedArgs;
class Transform;
}  // namespace engine

namespace game {

class AirChasePlayers;
class FuryRoadMode;
class MachineGunPlayerBehaviour;

// The player's car of the road fight: it drives its road on its own with the selected
// anti-tank gun mounted, speeds up for a moment whenever no enemy car is near, ends the level
// at the road's end, and brakes to a stop after the last kill.
class FuryRoadPlayerVehicleBehaviour : public engine::Component {
public:
    static constexpr double LOOKOUT_DELAY_SECONDS = 2.0;
    static constexpr float SPEED_UP_FACTOR = 1.5f;

    MachineGunPlayerBehaviour* MachineGun() const { return machineGun.Get(); }
    engine::SplineFollower* PlayerSplineController() const { return playerSplineController.Get(); }
    float InitialPlayerSpeed() const { return initialPlayerSpeed; }
    bool IsSpeeding() const { return _speeding; }
    int EnemyInRangeCount() const { return _enemyInRangeCount; }

    // Mounts the gun, starts the engine and, the first time, the look-out.
    void InitializePlayer(FuryRoadMode& level);
    // The selected anti-tank id, after repairing an invalid choice.
    std::string GetSelectedMachineGun() const;
    // Another anti-tank weapon was chosen: only the gun is replaced.
    void RefreshMachineGun();
    void OnWaypointReached(const engine::ControlPointReachedArgs& args);
    // The level has finished: the look-out and any speed change end.
    void OnLevelFinished();
    void StopMoving(std::function<void()> onStopped);
    void PlayAudio(engine::AudioSource* source);
    void StopAudio(engine::AudioSource* source);

    void Serialize(engine::Fields& fields) override;

protected:
    void OnWake() override;
    void OnTeardown() override;

private:
    engine::Routine LookOut();
    engine::Routine SpeedUp();
    engine::Routine SlowDown();
    void OnLevelCompleted();
    void MountGun();

    // The control point that ends the road; -1 for the road's last.
    int endSegment = -1;
    std::shared_ptr<AirChasePlayers> airChasePlayers;
    engine::Ref<engine::Transform> playerRoot;
    engine::Ref<engine::SplineFollower> playerSplineController;
    engine::Ref<MachineGunPlayerBehaviour> machineGun;
    engine::Ref<engine::AudioSource> engineAudio;
    int _enemyInRangeCount = 0;
    bool engineAudioPlaying = false;
    engine::Ref<FuryRoadMode> level;
    float initialPlayerSpeed = 0.0f;
    bool _finished = false;
    bool _speeding = false;
    engine::RoutineHandle _lookOut;
    engine::RoutineHandle _speedChange;
    engine::Subscription _levelCompleted;
    engine::Subscription _waypoints;
};

}  // namespace game
