#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/combat/PlayerBehaviourBase.h"

namespace engine {
class Camera;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

// The anti-tank and anti-air guns: while the finger is held and the sight rests on a fire
// area, one shot per FireRate seconds of on-target time. Every press on target fires at least
// once, so a tap shorter than the clock's step still fires its one shot.
class MachineGunPlayerBehaviour : public PlayerBehaviourBase {
public:
    float FireRate = 1.0f;

    engine::Transform* SightsCenter() const { return _sightsCenter.Get(); }
    float AccumulatedRate() const { return _rate; }
    int ShotCount() const { return _spawnIndex; }

    void HandleFire() override {}
    void SetShouldFire(bool shouldFire) override;
    void Stop() override;

    void Serialize(engine::Fields& fields) override;

protected:
    void OnStart() override;
    void OnFixedStep() override;

private:
    void Shoot();

    float _rate = 0.0f;
    // A press not yet answered by a shot: fired at the next shot moment on target, also when
    // the finger is up by then; dropped when the sight is off target.
    bool _shotOwed = false;
    engine::Ref<engine::Transform> _sightsCenter;
    engine::Ref<engine::ParticleSystem> _muzzleFlashParticle;
    std::vector<engine::Ref<engine::Transform>> _bulletSpawnPoints;
    std::vector<engine::Ref<engine::Transform>> _recoilTransforms;
    int _spawnIndex = 0;
    engine::Ref<engine::Transform> _bulletsArc;
    engine::Vector3 _bulletsArcAxis{1.0f, 0.0f, 0.0f};
    std::shared_ptr<engine::Template> _shellParticle;
    engine::Ref<engine::Transform> _shellParticleSpawnPoint;
    float _recoilDuration = 0.1f;
    int _raycastMask = 0;
    engine::Ref<engine::Camera> _mainCamera;
};

}  // namespace game
