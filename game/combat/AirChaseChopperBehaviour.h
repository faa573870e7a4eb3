#pragma once

#include <functional>
#include <memory>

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

class AirChaseMode;
class AirChasePlayers;
class MachineGunPlayerBehaviour;

// The helicopter of the chase: it flies its path with the player's gunner aboard, ends the
// level at the path's last point, and slows to a hover after the last kill.
class AirChaseChopperBehaviour : public engine::Component {
public:
    MachineGunPlayerBehaviour* MachineGun() const { return machineGun.Get(); }
    engine::SplineFollower* PlayerSplineController() const { return playerSplineController.Get(); }

    void InitializePlayer(AirChaseMode& level);
    // Another anti-tank weapon was chosen: the gunner is replaced; the flight goes on.
    void RefreshMachineGun();
    void OnWaypointReached(const engine::ControlPointReachedArgs& args);
    void StopPlayer(std::function<void()> onStopped);

    void Serialize(engine::Fields& fields) override;

protected:
    void OnWake() override;
    void OnTeardown() override;

private:
    // The control point that ends the path; -1 for the path's last.
    int endSegment = -1;
    std::shared_ptr<AirChasePlayers> airChasePlayers;
    engine::Ref<engine::Transform> playerRoot;
    engine::Ref<engine::SplineFollower> playerSplineController;
    engine::Ref<MachineGunPlayerBehaviour> machineGun;
    engine::Ref<engine::AudioSource> engineAudio;
    bool engineAudioPlaying = false;
    engine::Ref<AirChaseMode> level;
    engine::Subscription _waypoints;
};

}  // namespace game
