#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/combat/IInputHandler.h"
#include "game/combat/ObjectBehaviourBase.h"
#include "game/combat/StationaryWeaponSettings.h"
#include "game/combat/StationaryWeaponType.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

// The stationary weapon the player commands: turned by the drag input within fixed ranges,
// hit by the enemies. The mortar and the guns derive from it.
class PlayerBehaviourBase : public ObjectBehaviourBase, public IInputHandler {
public:
    // Raised after every accepted hit, with the weapon hit.
    static engine::Event<PlayerBehaviourBase&>& PlayerDamaged();

    StationaryWeaponType type = StationaryWeaponType::Mortar;
    engine::Vector2 RawInput;
    engine::Vector3 InitialRotation{12.0f, 0.0f, 0.0f};
    engine::Vector3 Rotation;
    engine::Ref<engine::Transform> RotatitonTransform;
    engine::Vector2 RotationXRange{12.0f, 36.0f};
    engine::Vector2 RotationYRange{-36.0f, 36.0f};
    engine::Vector3 XRotationAxis{1.0f, 0.0f, 0.0f};
    engine::Vector3 YRotationAxis{0.0f, 1.0f, 0.0f};
    engine::Ref<engine::Transform> BulletSpawnPoint;
    std::shared_ptr<engine::Template> BulletTemplate;
    float BulletSpeed = 100.0f;
    float BulletSpawnAngle = 0.0f;

    StationaryWeaponType Type() const { return type; }
    int PlayerInitialHealth() const { return InitialHealth; }
    int PlayerCurrentHealth() const { return Health; }
    // As the level handed them over at Initialize.
    const StationaryWeaponSettings& Settings() const { return _settings; }

    void Initialize(const CombatArguments& arguments) override;
    void GetHit(int damage, std::optional<engine::Vector3> position,
                std::optional<engine::Vector3> rotation) override;
    void Resume(const CombatArguments& args) override;

    void HandleInput(engine::Vector2 input) override;
    bool ShouldFire() const override { return _shouldFire; }
    void SetShouldFire(bool shouldFire) override { _shouldFire = shouldFire; }

    void Serialize(engine::Fields& fields) override;

    // What in the authored weapon keeps it from working, or empty: a level refuses to create
    // such a weapon.
    virtual std::string TemplateFault() const { return {}; }

protected:
    void OnWake() override;
    void OnFrame() override;
    virtual void RotatePlayer();
    virtual void HandleRotationAudio();
    // A drag made while the weapon cannot turn is not kept for later.
    void DropPendingTurn() { _pendingTurn = engine::Vector2(0.0f, 0.0f); }

    engine::Ref<engine::ParticleSystem> _hitParticle;
    engine::Ref<engine::AudioSource> _fireAudio;
    engine::Ref<engine::AudioSource> _rotationAudio;
    StationaryWeaponSettings _settings;
    std::optional<int> _initializedHealth;

private:
    engine::Vector3 _lastRotation;
    // The input received since the last turn.
    engine::Vector2 _pendingTurn;
    bool _shouldFire = false;
};

}  // namespace game
