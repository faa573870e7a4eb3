#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/combat/EnemyBehaviourBase.h"
#include "game/combat/ISliderView.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class FuryRoadMode;

// An armed character on a mount of the road fight: it turns to the player's car and, while
// the car is near, plays its shooting animation and fires effects (no damage); when it dies
// it falls off as a rag doll.
class FuryRoadEnemyCharacterAttackerController : public EnemyBehaviourBase {
public:
    static constexpr float RANGE = 40.0f;
    static constexpr float CHARACTER_FIRE_RATE = 5.0f;
    static constexpr float BAR_NARROWING = 1.5f;

    std::shared_ptr<engine::Template> healthBarTemplate;

    bool IsDead() const { return _isDead; }
    bool InRange() const { return _inRange; }
    float TimeSinceLastShoot() const { return _timeSinceLastShoot; }
    void SetTimeSinceLastShoot(float seconds) { _timeSinceLastShoot = seconds; }
    engine::Transform* ParentTransform() const { return _parentTransform.Get(); }
    ISliderView* Bar() const { return _bar.Get(); }
    engine::Vector3 BarOffset() const { return _offset; }

    // [0] the player's car, [1] the level.
    void Initialize(const CombatArguments& arguments) override;
    void GetHit(int damage, std::optional<engine::Vector3> position = std::nullopt,
                std::optional<engine::Vector3> rotation = std::nullopt) override;
    void Die();
    void Shoot();
    void DisposeHealthBar();

    void Serialize(engine::Fields& fields) override;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ParticleSystem> shootingParticle;
    engine::Vector3 _offset;
    engine::Ref<engine::Transform> _parentTransform;
    engine::Ref<FuryRoadMode> _level;
    engine::Ref<engine::Transform> _playerRoot;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<ISliderView> _bar;
    bool _isDead = false;
    bool _inRange = false;
    engine::Ref<engine::AudioSource> _shootingAudio;
    float _timeSinceLastShoot = 0.0f;
};

}  // namespace game
