#pragma once

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/combat/PlayerBehaviourBase.h"

namespace engine {
class Camera;
class GameObject;
class SplinePath;
class Transform;
}  // namespace engine

namespace game {

class MortarBulletBehaviour;
class PhysicalButtonAnimationBehaviour;
class WeaponCameraBehaviour;

// The player's mortar: the pitch sets the range, the yaw the direction; a release over the
// fire button launches one shell along a three-point arc onto the aimed ground point.
class MortarPlayerBehaviour : public PlayerBehaviourBase {
public:
    // Raised at each launch with the shell.
    static engine::Event<MortarBulletBehaviour&>& Fire();

    engine::Vector2 bulletSpeedRange{100.0f, 300.0f};
    engine::Vector2 effectiveFiringRange{360.0f, 1800.0f};
    engine::Vector2 firingArcPeakPointRange{250.0f, 325.0f};

    // The horizontal firing distance of a pitch, and the arc's middle point for control
    // points at the given local z values.
    float FiringDistance(float pitch) const;
    engine::Vector3 MiddlePoint(float startZ, float endZ) const;

    bool IsFired() const { return _fired; }
    bool IsLocked() const { return _locked; }
    engine::Transform* TargetTransform() const { return _targetTransform.Get(); }
    MortarBulletBehaviour* ShellInFlight() const { return mortarShellInstance.Get(); }

    void HandleFire() override;
    void Stop() override;
    // Equal pitch bounds leave no range to aim over; without its path no shell can fly.
    std::string TemplateFault() const override;

    void Serialize(engine::Fields& fields) override;

protected:
    void OnWake() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnTeardown() override;

private:
    float RangeFraction() const;
    void MoveTarget();
    bool AdjustTarget(engine::Vector3& hitPoint);
    void PollForTargetLock(engine::Vector3 point);
    void SetLock(bool locked);
    void Launch();

    engine::Ref<PhysicalButtonAnimationBehaviour> _buttonBehaviour;
    engine::Ref<engine::GameObject> _targetLockIndicator;
    float _handleRoundsPerUnit = 1.0f;
    std::vector<engine::Ref<engine::Transform>> _handleTransforms;
    engine::Ref<engine::Transform> _barrel;
    float _barrelRecoil = 1.35f;
    bool _fired = false;
    // The press was taken but the shell is not out yet.
    bool _launchPending = false;
    bool _locked = false;
    engine::Vector3 _targetPosition;
    int _fireButtonLayer = 0;
    engine::Ref<engine::Transform> _targetTransform;
    engine::Ref<engine::SplinePath> _spline;
    engine::Ref<engine::Transform> _mapCamera;
    engine::Ref<engine::Camera> _mainCamera;
    int _rayLayer = 0;
    engine::Ref<WeaponCameraBehaviour> _mortarVCamera;
    int pollTargetLockFrame = 0;
    engine::Ref<MortarBulletBehaviour> mortarShellInstance;
};

}  // namespace game
