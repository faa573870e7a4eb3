#include "game/combat/FuryRoadEnemyVehicleBehaviour.h"

#include <array>
#include <climits>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/FuryRoadEnemyCharacterAttackerController.h"
#include "game/combat/FuryRoadPlayerVehicleBehaviour.h"
#include "game/combat/HealthBarContainer.h"
#include "game/combat/SeededRandom.h"
#include "game/combat/TankBodyBehaviour.h"

namespace game {

void FuryRoadEnemyVehicleBehaviour::Serialize(engine::Fields& fields) {
    FuryRoadVehicleBehaviour::Serialize(fields);
    fields.Field("offset", offset);
    fields.Field("healthBarTemplate", healthBarTemplate);
    fields.Field("engineAudio", engineAudio);
    fields.Field("carIndex", carIndex);
}

void FuryRoadEnemyVehicleBehaviour::Initialize(const CombatArguments& arguments) {
    // The bar divides by it: a share of nothing keeps the authored health.
    if (const int* health = ArgumentValue<int>(arguments, 1); health && *health > 0) InitialHealth = *health;
    FuryRoadVehicleBehaviour::Initialize(arguments);
    SeededRandom* const* generator = ArgumentValue<SeededRandom*>(arguments, 3);
    if (!generator || !*generator) {
        engine::Log::Info("[" + Name() +
                          "]: a random number generator must be passed as the fourth argument");
        return;
    }
    if (healthBarTemplate) {
        if (auto* container = HealthBarContainer::Instance())
            bar.Reset(container->RequestHealthBar(GetGameObject(), *healthBarTemplate));
    }
    if (auto* view = bar.Get()) {
        view->SetValue(1.0f);
        HealthBarContainer::AnchorBar(*view, GetTransform(), offset);
        if (auto* component = dynamic_cast<engine::Component*>(view)) {
            engine::Transform& barTransform = component->GetTransform();
            engine::Vector3 scale = barTransform.LocalScale();
            scale.x *= BAR_WIDENING;
            barTransform.SetLocalScale(scale);
        }
    }
    playerCar.Reset(ArgumentObject<FuryRoadPlayerVehicleBehaviour>(arguments, 2));
    // An armoured body breaks up with the car's own mass, as in the helicopter chase.
    if (auto* tank = dynamic_cast<TankBodyBehaviour*>(CarBody()); tank && !tank->Body())
        tank->SetBody(GetGameObject().GetComponent<engine::Rigidbody>());
    PlayAudio(engineAudio.Get());
}

void FuryRoadEnemyVehicleBehaviour::OnFixedStep() {
    if (Health <= 0 || !playerCar) return;
    inRange =
        engine::Vector3::Distance(playerCar->GetTransform().Position(), GetTransform().Position()) < RANGE;
}

void FuryRoadEnemyVehicleBehaviour::ReceiveDamage(int damage) {
    FuryRoadVehicleBehaviour::ReceiveDamage(damage);
    if (auto* view = bar.Get())
        view->SetValue(static_cast<float>(Health) / static_cast<float>(InitialHealth));
}

void FuryRoadEnemyVehicleBehaviour::Explode() {
    if (IsRekt()) return;
    DisposeHealthBar();
    inRange = false;
    const int layer = GetGameObject().GetEngine().GetLayers().NameToLayer("Tank&Plane");
    std::array<engine::Collider*, BLAST_VICTIMS> found{};
    const int count = layer >= 0 ? engine::Physics::OverlapSphere(GetTransform().Position(), BLAST_RADIUS,
                                                                  found, 1 << layer)
                                 : 0;
    // Hitting a character may change the world; the finds are held by reference first.
    std::vector<engine::Ref<FuryRoadEnemyCharacterAttackerController>> victims;
    for (int i = 0; i < count; ++i) {
        engine::Rigidbody* body = found[i] ? found[i]->AttachedRigidbody() : nullptr;
        if (!body) continue;
        if (auto* character = body->GetGameObject().GetComponent<FuryRoadEnemyCharacterAttackerController>())
            victims.emplace_back(character);
    }
    for (auto& victim : victims)
        if (auto* character = victim.Get()) character->GetHit(INT_MAX, std::nullopt, std::nullopt);
    StopAudio(engineAudio.Get());
    FuryRoadVehicleBehaviour::Explode();
}

void FuryRoadEnemyVehicleBehaviour::PlayAudio(engine::AudioSource* source) {
    if (!source || engineAudioPlaying) return;
    FuryRoadVehicleBehaviour::PlayAudio(source);
    engineAudioPlaying = true;
}

void FuryRoadEnemyVehicleBehaviour::StopAudio(engine::AudioSource* source) {
    if (!source || !engineAudioPlaying) return;
    FuryRoadVehicleBehaviour::StopAudio(source);
    engineAudioPlaying = false;
}

void FuryRoadEnemyVehicleBehaviour::DisposeHealthBar() {
    if (!bar) return;
    bar.Reset();
    if (auto* container = HealthBarContainer::Instance()) container->DisposeHealthBar(GetGameObject());
}

void FuryRoadEnemyVehicleBehaviour::OnDisable() {
    StopAudio(engineAudio.Get());
    DisposeHealthBar();
}

}  // namespace game
