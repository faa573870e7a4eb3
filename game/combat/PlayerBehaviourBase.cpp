#include "game/combat/PlayerBehaviourBase.h"

#include <algorithm>

#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Screen.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/combat/HitDamageEffect.h"
#include "game/combat/ISliderView.h"
#include "haptics/Vibrator.h"

namespace game {

engine::Event<PlayerBehaviourBase&>& PlayerBehaviourBase::PlayerDamaged() {
    static engine::Event<PlayerBehaviourBase&> event;
    return event;
}

void PlayerBehaviourBase::Serialize(engine::Fields& fields) {
    ObjectBehaviourBase::Serialize(fields);
    fields.Field("type", type);
    fields.Field("RotatitonTransform", RotatitonTransform);
    fields.Field("RotationXRange", RotationXRange);
    fields.Field("RotationYRange", RotationYRange);
    fields.Field("XRotationAxis", XRotationAxis);
    fields.Field("YRotationAxis", YRotationAxis);
    fields.Field("BulletSpawnPoint", BulletSpawnPoint);
    fields.Field("BulletTemplate", BulletTemplate);
    fields.Field("BulletSpeed", BulletSpeed);
    fields.Field("_hitParticle", _hitParticle);
    fields.Field("_fireAudio", _fireAudio);
    fields.Field("_rotationAudio", _rotationAudio);
}

void PlayerBehaviourBase::OnWake() {
    Health = InitialHealth;
    if (_initializedHealth) {
        Health = *_initializedHealth;
        UpdateHealthView();
    }
    if (auto* rotating = RotatitonTransform.Get()) InitialRotation = rotating->LocalEulerAngles();
    Rotation = InitialRotation;
    _lastRotation = InitialRotation;
    if (auto* spawn = BulletSpawnPoint.Get()) BulletSpawnAngle = spawn->LocalEulerAngles().z;
}

void PlayerBehaviourBase::Initialize(const CombatArguments& arguments) {
    if (auto* view = ArgumentObject<ISliderView>(arguments, 0)) HealthView.Reset(view);
    if (const int* health = ArgumentValue<int>(arguments, 1)) _initializedHealth = *health;
    const auto* settings = ArgumentValue<const StationaryWeaponSettings*>(arguments, 2);
    if (!settings || !*settings) return;
    _settings = **settings;
    GetGameObject().SetActive(true);
    if (auto* audio = _rotationAudio.Get()) {
        audio->Volume = 0.0f;
        PlayAudio(audio);
    }
}

void PlayerBehaviourBase::OnFrame() {
    if (auto* spawn = BulletSpawnPoint.Get()) {
        const engine::Vector3 angles = spawn->LocalEulerAngles();
        spawn->SetLocalEulerAngles(engine::Vector3(angles.x, angles.y, BulletSpawnAngle));
    }
    if (!Stopped && Health > 0)
        RotatePlayer();
    else
        DropPendingTurn();
}

void PlayerBehaviourBase::HandleInput(engine::Vector2 input) {
    RawInput = input;
    _pendingTurn += input;
}

void PlayerBehaviourBase::RotatePlayer() {
    // Each input is a drag already made, so it turns the weapon once, by an angle that depends
    // on the pixels dragged and not on how many frames they took: a drag of one screen width
    // at sensitivity 1 turns by rotationSpeed degrees. A drag while time stands still is lost.
    const engine::Vector2 turn = _pendingTurn;
    _pendingTurn = engine::Vector2(0.0f, 0.0f);
    const float width = static_cast<float>(engine::Screen::Current().Width());
    if (engine::Time::Current().TimeScale() <= 0.0 || width <= 0.0f) {
        HandleRotationAudio();
        return;
    }
    const float degreesPerUnit = _settings.rotationSpeed / width;
    Rotation.x += turn.y * degreesPerUnit;
    Rotation.y += turn.x * degreesPerUnit;
    Rotation.x = std::clamp(Rotation.x, RotationXRange.x, RotationXRange.y);
    Rotation.y = std::clamp(Rotation.y, RotationYRange.x, RotationYRange.y);
    if (auto* rotating = RotatitonTransform.Get())
        rotating->SetLocalEulerAngles(XRotationAxis * Rotation.x + YRotationAxis * Rotation.y);
    HandleRotationAudio();
}

void PlayerBehaviourBase::HandleRotationAudio() {
    auto* audio = _rotationAudio.Get();
    if (!audio) return;
    const float dt = static_cast<float>(engine::Time::Current().DeltaTime());
    const float target = engine::Vector3::Distance(Rotation, _lastRotation) > 0.0f ? 1.0f : 0.0f;
    audio->Volume += (target - audio->Volume) * std::clamp(5.0f * dt, 0.0f, 1.0f);
    _lastRotation = Rotation;
}

void PlayerBehaviourBase::GetHit(int damage, std::optional<engine::Vector3>, std::optional<engine::Vector3>) {
    if (Health <= 0) return;
    Health -= damage;
    PlayerDamaged().Raise(*this);
    if (auto* effect = HitDamageEffect::Instance()) effect->AddHit();
    UpdateHealthView();
    haptics::Vibrator::Vibrate(haptics::UIVibrationType::Heavy);
    if (Health > 0) return;
    if (auto* particle = _hitParticle.Get()) particle->Play();
    haptics::Vibrator::Vibrate(haptics::UIVibrationType::Heavy);
    InvokeDestroyedEvent();
}

void PlayerBehaviourBase::Resume(const CombatArguments& args) {
    const int* health = ArgumentValue<int>(args, 0);
    if (!health) return;
    Stopped = false;
    Health = *health;
    UpdateHealthView();
}

}  // namespace game
