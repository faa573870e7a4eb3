#include "game/combat/AirChaseChopperBehaviour.h"

#include "engine/animation/SplineFollower.h"
#include "engine/animation/SplinePath.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/AirChaseMode.h"
#include "game/combat/AirChasePlayers.h"
#include "game/combat/GunnerMount.h"
#include "game/combat/ICombatFlow.h"
#include "game/combat/MachineGunPlayerBehaviour.h"
#include "game/combat/SpeedRamp.h"

namespace game {

void AirChaseChopperBehaviour::Serialize(engine::Fields& fields) {
    fields.Field("endSegment", endSegment);
    fields.Field("airChasePlayers", airChasePlayers);
    fields.Field("playerRoot", playerRoot);
    fields.Field("playerSplineController", playerSplineController);
    fields.Field("engineAudio", engineAudio);
}

void AirChaseChopperBehaviour::OnWake() {
    if (auto* follower = playerSplineController.Get())
        _waypoints = follower->ControlPointReached.Subscribe(
            [this](const engine::ControlPointReachedArgs& args) { OnWaypointReached(args); });
}

void AirChaseChopperBehaviour::OnTeardown() {
    if (auto* follower = playerSplineController.Get()) follower->ControlPointReached.Unsubscribe(_waypoints);
}

void AirChaseChopperBehaviour::InitializePlayer(AirChaseMode& mode) {
    level.Reset(&mode);
    engine::Transform& seat = playerRoot ? *playerRoot : GetTransform();
    machineGun.Reset(GunnerMount::Mount(airChasePlayers.get(), seat, mode.WeaponSettings()));
    if (!engineAudioPlaying && engineAudio) {
        CombatFlow::Current().PlayAudio(*engineAudio);
        engineAudioPlaying = true;
    }
}

void AirChaseChopperBehaviour::RefreshMachineGun() {
    if (auto* gun = machineGun.Get()) {
        gun->Stop();
        engine::Destroy(gun->GetGameObject());
    }
    machineGun.Reset();
    if (auto* mode = level.Get()) InitializePlayer(*mode);
}

void AirChaseChopperBehaviour::OnWaypointReached(const engine::ControlPointReachedArgs& args) {
    const int end = endSegment >= 0 ? endSegment : (args.Path ? args.Path->LastVisibleControlPoint() : -1);
    if (args.Index != end) return;
    if (auto* mode = level.Get()) mode->FinishLevel();
}

void AirChaseChopperBehaviour::StopPlayer(std::function<void()> onStopped) {
    auto finish = [this, onStopped = std::move(onStopped)] {
        if (engineAudioPlaying && engineAudio) CombatFlow::Current().StopAudio(*engineAudio);
        engineAudioPlaying = false;
        if (onStopped) onStopped();
    };
    const float duration = level ? level->VictoryStopDuration() : 0.0f;
    StartRoutine(RampSpeed(playerSplineController, 0.0f, duration, std::move(finish)));
}

}  // namespace game
