#include "game/combat/MachineGunPlayerBehaviour.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Time.h"
#include "game/combat/BulletBehaviourBase.h"
#include "game/combat/ICombatFlow.h"
#include "game/combat/ObjectPoolExtensions.h"
#include "haptics/Vibrator.h"

namespace game {

void MachineGunPlayerBehaviour::Serialize(engine::Fields& fields) {
    PlayerBehaviourBase::Serialize(fields);
    fields.Field("FireRate", FireRate);
    fields.Field("_sightsCenter", _sightsCenter);
    fields.Field("_muzzleFlashParticle", _muzzleFlashParticle);
    fields.Field("_bulletSpawnPoints", _bulletSpawnPoints);
    fields.Field("_recoilTransforms", _recoilTransforms);
    fields.Field("_bulletsArc", _bulletsArc);
    fields.Field("_bulletsArcAxis", _bulletsArcAxis);
    fields.Field("_shellParticle", _shellParticle);
    fields.Field("_shellParticleSpawnPoint", _shellParticleSpawnPoint);
    fields.Field("_recoilDuration", _recoilDuration);
}

void MachineGunPlayerBehaviour::OnStart() {
    _mainCamera.Reset(engine::Camera::Main());
    const int layer = GetGameObject().GetEngine().GetLayers().NameToLayer("FireArea");
    _raycastMask = layer >= 0 ? 1 << layer : 0;
}

void MachineGunPlayerBehaviour::OnFixedStep() {
    auto* sights = _sightsCenter.Get();
    auto* camera = _mainCamera.Get();
    if (!sights || !camera) return;
    engine::Vector3 dir = sights->Position() - camera->GetTransform().Position();
    dir = dir.Magnitude() > 1e-5f ? dir.Normalized() : engine::Vector3::Zero;
    if (Stopped || Health <= 0) {
        _shotOwed = false;
        return;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(sights->Position(), dir, hit, 1000.0f, _raycastMask)) {
        _shotOwed = false;
        return;
    }
    _rate += static_cast<float>(engine::Time::Current().FixedDeltaTime());
    if (_rate < FireRate) return;
    _rate = 0.0f;
    if (ShouldFire() || _shotOwed) Shoot();
    _shotOwed = false;
}

void MachineGunPlayerBehaviour::SetShouldFire(bool shouldFire) {
    PlayerBehaviourBase::SetShouldFire(shouldFire);
    if (shouldFire) _shotOwed = true;
}

void MachineGunPlayerBehaviour::Shoot() {
    engine::Transform* spawn = BulletSpawnPoint.Get();
    engine::Vector3 direction;
    if (spawn) {
        direction = -spawn->Right();
    } else if (!_bulletSpawnPoints.empty()) {
        spawn = _bulletSpawnPoints[_spawnIndex % _bulletSpawnPoints.size()].Get();
        if (spawn) direction = spawn->Right();
    }
    if (!spawn || !BulletTemplate) return;

    auto* bullet = ObjectPoolExtensions::Spawn<BulletBehaviourBase>(*BulletTemplate, spawn->Position(),
                                                                    engine::Quaternion::Identity);
    if (bullet) bullet->Initialize({BulletSpeed, direction});

    if (auto* arc = _bulletsArc.Get())
        engine::Tweens::LocalRotate(*arc, arc->LocalEulerAngles() + _bulletsArcAxis, _recoilDuration);
    if (_shellParticle) {
        const engine::Transform* point = _shellParticleSpawnPoint.Get();
        const engine::Transform& pose = point ? *point : GetTransform();
        ObjectPoolExtensions::Spawn(*_shellParticle, pose.Position(), pose.Rotation(), &GetTransform());
    }
    if (auto* flash = _muzzleFlashParticle.Get()) flash->Play();
    PlayAudio(_fireAudio.Get());
    if (!_recoilTransforms.empty()) {
        if (auto* recoil = _recoilTransforms[_spawnIndex % _recoilTransforms.size()].Get())
            engine::Tweens::PunchPosition(*recoil, recoil->Rotation() * engine::Vector3(0, 0, -1) * 0.1f,
                                          _recoilDuration, 0, 0.01f);
    }
    haptics::Vibrator::Vibrate(haptics::UIVibrationType::Light);
    ++_spawnIndex;
}

void MachineGunPlayerBehaviour::Stop() {
    Stopped = true;
    _shotOwed = false;
    for (auto& recoil : _recoilTransforms)
        if (auto* node = recoil.Get()) engine::Tweens::Kill(node);
    if (auto* arc = _bulletsArc.Get()) engine::Tweens::Kill(arc);
    if (auto* audio = _fireAudio.Get()) CombatFlow::Current().UnregisterAudio(*audio);
    if (auto* audio = _rotationAudio.Get()) CombatFlow::Current().UnregisterAudio(*audio);
}

}  // namespace game
