#include "game/combat/FuryRoadPlayerVehicleBehaviour.h"

#include "engine/animation/SplineFollower.h"
#include "engine/animation/SplinePath.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Waits.h"
#include "game/combat/AirChasePlayers.h"
#include "game/combat/FuryRoadEnemyVehicleBehaviour.h"
#include "game/combat/FuryRoadMode.h"
#include "game/combat/GunnerMount.h"
#include "game/combat/ICombatFlow.h"
#include "game/combat/MachineGunPlayerBehaviour.h"
#include "game/combat/SpeedRamp.h"

namespace game {

void FuryRoadPlayerVehicleBehaviour::Serialize(engine::Fields& fields) {
    fields.Field("endSegment", endSegment);
    fields.Field("airChasePlayers", airChasePlayers);
    fields.Field("playerRoot", playerRoot);
    fields.Field("playerSplineController", playerSplineController);
    fields.Field("engineAudio", engineAudio);
}

void FuryRoadPlayerVehicleBehaviour::OnWake() {
    if (auto* follower = playerSplineController.Get())
        _waypoints = follower->ControlPointReached.Subscribe(
            [this](const engine::ControlPointReachedArgs& args) { OnWaypointReached(args); });
}

void FuryRoadPlayerVehicleBehaviour::OnTeardown() {
    if (auto* follower = playerSplineController.Get()) follower->ControlPointReached.Unsubscribe(_waypoints);
    CombatFlow::Current().LevelCompleted().Unsubscribe(_levelCompleted);
}

std::string FuryRoadPlayerVehicleBehaviour::GetSelectedMachineGun() const {
    return level ? GunnerMount::SelectedAntiTankId(level->WeaponSettings()) : std::string();
}

void FuryRoadPlayerVehicleBehaviour::MountGun() {
    engine::Transform& seat = playerRoot ? *playerRoot : GetTransform();
    machineGun.Reset(GunnerMount::Mount(airChasePlayers.get(), seat, level->WeaponSettings()));
}

void FuryRoadPlayerVehicleBehaviour::InitializePlayer(FuryRoadMode& mode) {
    level.Reset(&mode);
    MountGun();
    PlayAudio(engineAudio.Get());
    _enemyInRangeCount = 0;
    if (auto* follower = playerSplineController.Get()) initialPlayerSpeed = follower->Speed;
    _levelCompleted = CombatFlow::Current().LevelCompleted().Subscribe([this] { OnLevelCompleted(); });
    _lookOut = StartRoutine(LookOut());
}

void FuryRoadPlayerVehicleBehaviour::RefreshMachineGun() {
    if (auto* gun = machineGun.Get()) {
        gun->Stop();
        engine::Destroy(gun->GetGameObject());
    }
    machineGun.Reset();
    if (level) MountGun();
}

void FuryRoadPlayerVehicleBehaviour::OnWaypointReached(const engine::ControlPointReachedArgs& args) {
    const int end = endSegment >= 0 ? endSegment : (args.Path ? args.Path->LastVisibleControlPoint() : -1);
    if (args.Index != end) return;
    if (auto* mode = level.Get()) mode->FinishLevel();
}

void FuryRoadPlayerVehicleBehaviour::OnLevelCompleted() {
    CombatFlow::Current().LevelCompleted().Unsubscribe(_levelCompleted);
    _finished = true;
}

void FuryRoadPlayerVehicleBehaviour::OnLevelFinished() {
    StopRoutine(_lookOut);
    StopRoutine(_speedChange);
}

engine::Routine FuryRoadPlayerVehicleBehaviour::LookOut() {
    co_await engine::SecondsRealtime(LOOKOUT_DELAY_SECONDS);
    while (!_finished) {
        if (!_speeding) {
            _enemyInRangeCount = 0;
            if (level)
                for (const auto& car : level->EnemyVehicles())
                    if (car && car->InRange()) ++_enemyInRangeCount;
            if (_enemyInRangeCount == 0) _speedChange = StartRoutine(SpeedUp());
        }
        co_await engine::NextFrame();
    }
}

engine::Routine FuryRoadPlayerVehicleBehaviour::SpeedUp() {
    auto* follower = playerSplineController.Get();
    if (!follower || !level || follower->Speed > initialPlayerSpeed) co_return;
    _speeding = true;
    co_await RampSpeed(playerSplineController, follower->Speed * SPEED_UP_FACTOR,
                       level->VictoryStopDuration());
    _speedChange = StartRoutine(SlowDown());
}

engine::Routine FuryRoadPlayerVehicleBehaviour::SlowDown() {
    auto* follower = playerSplineController.Get();
    // Nothing to slow: the car keeps its speed and no further speed-up comes in this level.
    if (!follower || !level || follower->Speed <= initialPlayerSpeed) co_return;
    co_await RampSpeed(playerSplineController, initialPlayerSpeed, level->VictoryStopDuration());
    _speeding = false;
}

void FuryRoadPlayerVehicleBehaviour::StopMoving(std::function<void()> onStopped) {
    auto finish = [this, onStopped = std::move(onStopped)] {
        StopAudio(engineAudio.Get());
        if (onStopped) onStopped();
    };
    const float duration = level ? level->VictoryStopDuration() : 0.0f;
    StartRoutine(RampSpeed(playerSplineController, 0.0f, duration, std::move(finish)));
}

void FuryRoadPlayerVehicleBehaviour::PlayAudio(engine::AudioSource* source) {
    if (!source || engineAudioPlaying) return;
    CombatFlow::Current().PlayAudio(*source);
    engineAudioPlaying = true;
}

void FuryRoadPlayerVehicleBehaviour::StopAudio(engine::AudioSource* source) {
    if (!source || !engineAudioPlaying) return;
    CombatFlow::Current().StopAudio(*source);
    engineAudioPlaying = false;
}

}  // namespace game
