#include "game/combat/AirChaseEnemyVehicleBehaviour.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/BonusModeBase.h"
#include "game/combat/HealthBarContainer.h"
#include "game/combat/ISliderView.h"
#include "game/combat/SeededRandom.h"
#include "game/combat/TankBodyBehaviour.h"

namespace game {

void AirChaseEnemyVehicleBehaviour::Serialize(engine::Fields& fields) {
    AirChaseVehicleBehaviour::Serialize(fields);
    fields.Field("offset", offset);
    fields.Field("healthBarTemplate", healthBarTemplate);
    fields.Field("bodies", bodies);
}

void AirChaseEnemyVehicleBehaviour::Initialize(const CombatArguments& arguments) {
    // The bar divides by it: a share of nothing keeps the authored health.
    if (const int* health = ArgumentValue<int>(arguments, 1); health && *health > 0) InitialHealth = *health;
    AirChaseVehicleBehaviour::Initialize(arguments);
    SeededRandom* const* generator = ArgumentValue<SeededRandom*>(arguments, 2);
    if (!generator || !*generator) {
        engine::Log::Info("[" + Name() + "]: a seeded random generator must be passed as the third argument");
        return;
    }
    if (!bodies.empty()) {
        const int index = DrawBody(**generator);
        engine::GameObject& copy = engine::Instantiate(*bodies[index], &GetTransform());
        copy.SetActive(true);
        SetCarBody(copy.GetComponent<VehicleBodyBehaviour>());
        if (auto* tank = copy.GetComponent<TankBodyBehaviour>())
            tank->SetBody(GetGameObject().GetComponent<engine::Rigidbody>());
    }
    if (healthBarTemplate) {
        if (auto* container = HealthBarContainer::Instance()) {
            bar.Reset(container->RequestHealthBar(GetGameObject(), *healthBarTemplate));
            if (auto* view = bar.Get()) view->SetValue(1.0f);
        }
    }
}

int AirChaseEnemyVehicleBehaviour::DrawBody(SeededRandom& generator) {
    BonusModeBase* mode = Level();
    if (!mode) return generator.Next(0, static_cast<int>(bodies.size()));
    std::vector<int>& shown = mode->ShownCars().indices;
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(bodies.size()); ++i)
        if (std::find(shown.begin(), shown.end(), i) == shown.end()) candidates.push_back(i);
    if (candidates.empty()) {
        // Every body has been shown: a new round of them begins.
        shown.clear();
        for (int i = 0; i < static_cast<int>(bodies.size()); ++i) candidates.push_back(i);
    }
    const int index = candidates[generator.Next(0, static_cast<int>(candidates.size()))];
    shown.push_back(index);
    return index;
}

void AirChaseEnemyVehicleBehaviour::ReceiveDamage(int damage) {
    AirChaseVehicleBehaviour::ReceiveDamage(damage);
    if (auto* view = bar.Get())
        view->SetValue(static_cast<float>(Health) / static_cast<float>(InitialHealth));
}

void AirChaseEnemyVehicleBehaviour::Explode() {
    AirChaseVehicleBehaviour::Explode();
    DisposeHealthBar();
}

void AirChaseEnemyVehicleBehaviour::OnDisable() {
    DisposeHealthBar();
}

void AirChaseEnemyVehicleBehaviour::DisposeHealthBar() {
    // Only a car that asked for a bar reaches for the container, which may be gone at the end.
    if (!bar) return;
    bar.Reset();
    if (auto* container = HealthBarContainer::Instance()) container->DisposeHealthBar(GetGameObject());
}

}  // namespace game
