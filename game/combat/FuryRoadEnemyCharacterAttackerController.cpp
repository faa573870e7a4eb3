#include "game/combat/FuryRoadEnemyCharacterAttackerController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/LodGroup.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/combat/FuryRoadMode.h"
#include "game/combat/FuryRoadPlayerVehicleBehaviour.h"
#include "game/combat/HealthBarContainer.h"

namespace game {
namespace {

const engine::Vector3 BAR_OFFSET(0.0f, 5.0f, 0.0f);
const char* const IN_RANGE = "InRange";

// The model's root: the nearest ancestor marked by a level-of-detail group, else the top.
engine::Transform& ModelRoot(engine::Transform& node) {
    for (engine::Transform* parent = node.Parent(); parent; parent = parent->Parent())
        if (parent->GetGameObject().GetComponent<engine::LodGroup>()) return *parent;
    return node.Root();
}

}  // namespace

void FuryRoadEnemyCharacterAttackerController::Serialize(engine::Fields& fields) {
    EnemyBehaviourBase::Serialize(fields);
    fields.Field("healthBarTemplate", healthBarTemplate);
    fields.Field("shootingParticle", shootingParticle);
}

void FuryRoadEnemyCharacterAttackerController::OnWake() {
    EnemyBehaviourBase::OnWake();
    Health = InitialHealth;
    _parentTransform.Reset(&ModelRoot(GetTransform()));
}

void FuryRoadEnemyCharacterAttackerController::OnStart() {
    _isDead = false;
    engine::GameObject& object = GetGameObject();
    _animator.Reset(object.GetComponent<engine::Animator>());
    _rigidbody.Reset(object.GetComponent<engine::Rigidbody>());
    _shootingAudio.Reset(object.GetComponent<engine::AudioSource>());
    FireRate = CHARACTER_FIRE_RATE;
    _timeSinceLastShoot = engine::Random::Current().Range(0.0f, CHARACTER_FIRE_RATE);
    if (auto* animator = _animator.Get())
        animator->SetRootMotionHandler(
            [this](engine::Vector3 deltaPosition, engine::Quaternion, engine::Quaternion rootRotation) {
                auto* root = _parentTransform.Get();
                if (!root) return;
                root->SetPosition(root->Position() + GetTransform().TransformDirection(deltaPosition));
                root->SetRotation(rootRotation);
            });
}

void FuryRoadEnemyCharacterAttackerController::Initialize(const CombatArguments& arguments) {
    auto* player = ArgumentObject<FuryRoadPlayerVehicleBehaviour>(arguments, 0);
    auto* level = ArgumentObject<FuryRoadMode>(arguments, 1);
    if (!player || !level) return;
    _playerRoot.Reset(&player->GetTransform());
    _level.Reset(level);
    if (healthBarTemplate)
        if (auto* container = HealthBarContainer::Instance())
            _bar.Reset(container->RequestHealthBar(GetGameObject(), *healthBarTemplate));
    _offset = BAR_OFFSET;
    if (auto* view = _bar.Get()) {
        view->SetValue(1.0f);
        HealthBarContainer::AnchorBar(*view, GetTransform(), _offset);
        if (auto* component = dynamic_cast<engine::Component*>(view)) {
            engine::Transform& barTransform = component->GetTransform();
            engine::Vector3 scale = barTransform.LocalScale();
            scale.x /= BAR_NARROWING;
            barTransform.SetLocalScale(scale);
        }
    }
}

void FuryRoadEnemyCharacterAttackerController::GetHit(int damage, std::optional<engine::Vector3>,
                                                      std::optional<engine::Vector3>) {
    // Wide enough that the blast's largest damage cannot overflow.
    const std::int64_t left = static_cast<std::int64_t>(Health) - damage;
    Health = static_cast<int>(std::clamp<std::int64_t>(left, INT32_MIN, INT32_MAX));
    if (auto* view = _bar.Get())
        view->SetValue(static_cast<float>(Health) / static_cast<float>(InitialHealth));
    if (Health <= 0) Die();
}

void FuryRoadEnemyCharacterAttackerController::Die() {
    Health = -1;
    _isDead = true;
    // Out of its car, which drives on without it, but still in the level, which it goes with.
    auto* level = GetGameObject().GetComponentInParent<FuryRoadMode>(true);
    GetTransform().SetParent(level ? &level->GetTransform() : nullptr);
    auto* animator = _animator.Get();
    if (animator) animator->SetBool(IN_RANGE, false);
    DisposeHealthBar();
    _inRange = false;
    if (animator) animator->SetEnabled(false);
    if (auto* body = _rigidbody.Get()) {
        body->SetKinematic(false);
        body->SetUseGravity(true);
        body->SetConstraints(engine::RigidbodyConstraints::None);
    }
}

void FuryRoadEnemyCharacterAttackerController::Shoot() {
    if (auto* particles = shootingParticle.Get()) {
        particles->Stop();
        particles->Play();
    }
    _timeSinceLastShoot = 0.0f;
    PlayAudio(_shootingAudio.Get());
}

void FuryRoadEnemyCharacterAttackerController::DisposeHealthBar() {
    if (!_bar) return;
    _bar.Reset();
    if (auto* container = HealthBarContainer::Instance()) container->DisposeHealthBar(GetGameObject());
}

void FuryRoadEnemyCharacterAttackerController::OnFrame() {
    if (Health <= 0) return;
    auto* player = _playerRoot.Get();
    if (!player) return;
    engine::Transform& transform = GetTransform();
    const engine::Vector3 target = player->Position();
    _inRange = engine::Vector3::Distance(target, transform.Position()) < RANGE;
    if (auto* animator = _animator.Get()) animator->SetBool(IN_RANGE, _inRange);
    engine::Vector3 direction = target - transform.Position();
    direction.y = 0.0f;
    if (direction.SqrMagnitude() > 1e-6f) transform.SetRotation(engine::Quaternion::LookRotation(direction));
    if (!_inRange) return;
    _timeSinceLastShoot += static_cast<float>(engine::Time::Current().FixedDeltaTime());
    if (FireRate <= _timeSinceLastShoot) Shoot();
}

void FuryRoadEnemyCharacterAttackerController::OnDisable() {
    // A level torn down mid-fight must not leave its bars floating.
    DisposeHealthBar();
}

void FuryRoadEnemyCharacterAttackerController::OnFixedStep() {
    if (_isDead) return;
    GetTransform().SetLocalPosition(engine::Vector3::Zero);
}

}  // namespace game
