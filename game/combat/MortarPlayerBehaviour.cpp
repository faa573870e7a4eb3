#include "game/combat/MortarPlayerBehaviour.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SplinePath.h"
#include "engine/animation/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/combat/DistanceIndicator.h"
#include "game/combat/EnemyBehaviourBase.h"
#include "game/combat/ICombatFlow.h"
#include "game/combat/MortarBulletBehaviour.h"
#include "game/combat/ObjectPoolExtensions.h"
#include "game/combat/PhysicalButtonAnimationBehaviour.h"
#include "game/combat/WeaponCameraBehaviour.h"
#include "haptics/Vibrator.h"

namespace game {
namespace {
constexpr int START_POINT = 0;
constexpr int MIDDLE_POINT = 1;
constexpr int END_POINT = 2;
constexpr float BARREL_SECONDS = 0.2f;
}  // namespace

engine::Event<MortarBulletBehaviour&>& MortarPlayerBehaviour::Fire() {
    static engine::Event<MortarBulletBehaviour&> event;
    return event;
}

void MortarPlayerBehaviour::Serialize(engine::Fields& fields) {
    PlayerBehaviourBase::Serialize(fields);
    fields.Field("_buttonBehaviour", _buttonBehaviour);
    fields.Field("_targetLockIndicator", _targetLockIndicator);
    fields.Field("_handleRoundsPerUnit", _handleRoundsPerUnit);
    fields.Field("_handleTransforms", _handleTransforms);
    fields.Field("_barrel", _barrel);
    fields.Field("_barrelRecoil", _barrelRecoil);
    fields.Field("bulletSpeedRange", bulletSpeedRange);
    fields.Field("effectiveFiringRange", effectiveFiringRange);
    fields.Field("firingArcPeakPointRange", firingArcPeakPointRange);
    fields.Field("_fireButtonLayer", _fireButtonLayer);
    fields.Field("_targetTransform", _targetTransform);
    fields.Field("_spline", _spline);
    fields.Field("_mapCamera", _mapCamera);
    fields.Field("_rayLayer", _rayLayer);
    fields.Field("_mortarVCamera", _mortarVCamera);
}

float MortarPlayerBehaviour::FiringDistance(float pitch) const {
    const float t =
        std::clamp((pitch - RotationXRange.x) / (RotationXRange.y - RotationXRange.x), 0.0f, 1.0f);
    return effectiveFiringRange.x + (effectiveFiringRange.y - effectiveFiringRange.x) * t;
}

engine::Vector3 MortarPlayerBehaviour::MiddlePoint(float startZ, float endZ) const {
    const float h = (endZ - startZ) * 0.5f;
    const float fraction = std::clamp(h / (effectiveFiringRange.y - effectiveFiringRange.x), 0.0f, 1.0f);
    return engine::Vector3(
        0.0f, firingArcPeakPointRange.x + (firingArcPeakPointRange.y - firingArcPeakPointRange.x) * fraction,
        h);
}

std::string MortarPlayerBehaviour::TemplateFault() const {
    if (std::fabs(RotationXRange.y - RotationXRange.x) < 1e-4f)
        return "the mortar's pitch bounds are equal (RotationXRange " + std::to_string(RotationXRange.x) +
               ")";
    const auto* spline = _spline.Get();
    if (!spline || spline->ControlPointCount() <= END_POINT)
        return "the mortar has no path of three points for its shells (_spline)";
    return {};
}

float MortarPlayerBehaviour::RangeFraction() const {
    return std::clamp((Rotation.x - RotationXRange.x) / (RotationXRange.y - RotationXRange.x), 0.0f, 1.0f);
}

void MortarPlayerBehaviour::OnWake() {
    PlayerBehaviourBase::OnWake();
    _mainCamera.Reset(engine::Camera::Main());
    DistanceIndicator::OriginPosition = GetTransform().Position();
}

void MortarPlayerBehaviour::OnFrame() {
    if (Stopped || Health <= 0 || _fired) {
        DropPendingTurn();
        return;
    }
    PlayerBehaviourBase::OnFrame();
    if (auto* spline = _spline.Get(); spline && spline->ControlPointCount() > END_POINT) {
        spline->ControlPoints[MIDDLE_POINT] =
            MiddlePoint(spline->ControlPoints[START_POINT].z, spline->ControlPoints[END_POINT].z);
    }
    for (auto& handle : _handleTransforms)
        if (auto* node = handle.Get())
            node->SetLocalEulerAngles(engine::Vector3(0, Rotation.y * _handleRoundsPerUnit, 0));
}

void MortarPlayerBehaviour::OnFixedStep() {
    if (Stopped || Health <= 0 || _fired) return;
    MoveTarget();
    engine::Vector3 hitPoint;
    if (AdjustTarget(hitPoint)) PollForTargetLock(hitPoint);
    BulletSpeed = bulletSpeedRange.x + (bulletSpeedRange.y - bulletSpeedRange.x) * RangeFraction();
}

void MortarPlayerBehaviour::MoveTarget() {
    const engine::Vector3 forward = _barrel ? _barrel->Forward() : GetTransform().Forward();
    engine::Vector3 d(forward.x, 0.0f, forward.z);
    d = d.Magnitude() > 1e-5f ? d.Normalized() : engine::Vector3::Zero;
    const float distance = FiringDistance(Rotation.x);
    // Measured from the world origin: the level stands the weapon below (0, 10, 0).
    _targetPosition = d * distance;
    if (auto* target = _targetTransform.Get()) {
        target->SetPosition(_targetPosition);
        if (d.SqrMagnitude() > 0.0f) target->SetRotation(engine::Quaternion::LookRotation(-d));
    }
    if (auto* map = _mapCamera.Get()) {
        map->SetPosition(engine::Vector3(_targetPosition.x, map->Position().y, _targetPosition.z));
        map->SetRotation(engine::Quaternion::LookRotation(
            engine::Vector3::Down, d.SqrMagnitude() > 0.0f ? d : engine::Vector3::Forward));
    }
}

bool MortarPlayerBehaviour::AdjustTarget(engine::Vector3& hitPoint) {
    auto* map = _mapCamera.Get();
    if (!map) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(map->Position(), engine::Vector3::Down, hit, 1000.0f, _rayLayer))
        return false;
    hitPoint = hit.Point;
    if (auto* target = _targetTransform.Get()) target->SetPosition(hit.Point);
    if (auto* spline = _spline.Get(); spline && spline->ControlPointCount() > END_POINT)
        spline->SetControlPoint(END_POINT, hit.Point);
    return true;
}

void MortarPlayerBehaviour::PollForTargetLock(engine::Vector3 point) {
    pollTargetLockFrame = (pollTargetLockFrame + 1) % 4;
    if (pollTargetLockFrame != 0 || !BulletTemplate) return;
    auto* shell = BulletTemplate->Prototype().GetComponent<MortarBulletBehaviour>();
    if (!shell) return;
    auto [count, colliders] = MortarBulletBehaviour::FindHits(point, *shell);
    int live = 0;
    for (int i = 0; i < count; ++i) {
        auto* enemy =
            colliders[i] ? colliders[i]->GetGameObject().GetComponent<EnemyBehaviourBase>() : nullptr;
        if (enemy && enemy->Health > 0) ++live;
    }
    SetLock(live > 0);
}

void MortarPlayerBehaviour::SetLock(bool locked) {
    _locked = locked;
    if (auto* indicator = _targetLockIndicator.Get()) indicator->SetActive(locked);
    CombatFlow::Current().ShowTargetLock(locked);
}

void MortarPlayerBehaviour::HandleFire() {
    if (Stopped || Health <= 0 || _fired) return;
    auto* camera = _mainCamera ? _mainCamera.Get() : engine::Camera::Main();
    if (!camera) return;
    const engine::Vector2 pointer = engine::Input::Current().PointerPosition();
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(pointer.x, pointer.y, 0.0f));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.Origin, ray.Direction, hit, 100.0f, _fireButtonLayer)) return;
    _fired = true;
    _launchPending = true;
    auto pressDown = [self = engine::Ref<MortarPlayerBehaviour>(this)] {
        if (!self || !self->_barrel) {
            if (self) self->Launch();
            return;
        }
        engine::Tweens::LocalMoveAxis(*self->_barrel, 2, self->_barrelRecoil, BARREL_SECONDS)
            .SetRelative()
            .SetEase(engine::Ease::InSine)
            .OnComplete([self] {
                if (self) self->Launch();
            });
    };
    if (auto* button = _buttonBehaviour.Get())
        button->Press(pressDown);
    else
        pressDown();
}

void MortarPlayerBehaviour::Launch() {
    if (!_launchPending || Stopped) return;
    _launchPending = false;
    if (!BulletTemplate) {
        _fired = false;
        return;
    }
    auto* shell = ObjectPoolExtensions::Spawn<MortarBulletBehaviour>(*BulletTemplate);
    if (!shell) {
        _fired = false;
        return;
    }
    auto subscription = std::make_shared<engine::Subscription>();
    *subscription =
        shell->Disposed.Subscribe([self = engine::Ref<MortarPlayerBehaviour>(this),
                                   shellRef = engine::Ref<MortarBulletBehaviour>(shell), subscription] {
            if (shellRef) shellRef->Disposed.Unsubscribe(*subscription);
            if (self) self->_fired = false;
        });
    shell->Initialize({static_cast<engine::Object*>(_spline.Get()), BulletSpeed});
    mortarShellInstance.Reset(shell);
    Fire().Raise(*shell);
    SetLock(false);
    haptics::Vibrator::Vibrate(haptics::UIVibrationType::Heavy);
    if (auto* particle = _hitParticle.Get()) particle->Play();
    PlayAudio(_fireAudio.Get());
    if (auto* rig = _mortarVCamera.Get()) {
        rig->SetEnabled(false);
        engine::Tweens::ShakePosition(rig->GetTransform(), 1.0f, engine::Vector3(1, 1, 1), 10, 90.0f, false,
                                      true)
            .OnComplete([rigRef = engine::Ref<WeaponCameraBehaviour>(rig)] {
                if (rigRef) rigRef->SetEnabled(true);
            });
    }
    if (auto* barrel = _barrel.Get())
        engine::Tweens::LocalMoveAxis(*barrel, 2, -_barrelRecoil, BARREL_SECONDS)
            .SetRelative()
            .SetEase(engine::Ease::InSine);
}

void MortarPlayerBehaviour::Stop() {
    Stopped = true;
    if (auto* barrel = _barrel.Get()) engine::Tweens::Kill(barrel);
    // A press whose launch the killed tweens will never run must not leave the mortar unable
    // to fire after a later Resume.
    if (_launchPending) {
        _launchPending = false;
        _fired = false;
    }
    if (auto* audio = _fireAudio.Get()) CombatFlow::Current().UnregisterAudio(*audio);
    if (auto* audio = _rotationAudio.Get()) CombatFlow::Current().UnregisterAudio(*audio);
}

void MortarPlayerBehaviour::OnTeardown() {
    if (auto* shell = mortarShellInstance.Get()) shell->RecycleNow();
    mortarShellInstance.Reset();
    Stop();
}

}  // namespace game
