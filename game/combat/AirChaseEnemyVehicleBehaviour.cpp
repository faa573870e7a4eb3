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
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (!bodies[i])
            engine::Log::Error("[" + Name() + "]: body " + std::to_string(i) +
                               " did not load and is skipped");
    if (const int index = DrawBody(**generator); index >= 0) {
        engine::GameObject& copy =
            engine::Instantiate(*bodies[static_cast<std::size_t>(index)], &GetTransform());
        copy.SetActive(true);
        SetCarBody(copy.GetComponent<VehicleBodyBehaviour>());
        if (auto* tank = copy.GetComponent<TankBodyBehaviour>())
            tank->SetBody(GetGameObject().GetComponent<engine::Rigidbody>());
    }
    if (healthBarTemplate) {
        if (auto* container = HealthBarContainer::Instance()) {
            bar.Reset(container->RequestHealthBar(GetGameObject(), *healthBarTemplate));
            if (auto* view = bar.Get()) {
                view->SetValue(1.0f);
                HealthBarContainer::AnchorBar(*view, GetTransform(), offset);
            }
        }
    }
}

int AirChaseEnemyVehicleBehaviour::DrawBody(SeededRandom& generator) {
    // Indices keep their place in the list (the shown history stores them); a body that did not
    // load is never drawn.
    std::vector<int> loaded;
    for (int i = 0; i < static_cast<int>(bodies.size()); ++i)
        if (bodies[static_cast<std::size_t>(i)]) loaded.push_back(i);
    if (loaded.empty()) return -1;
    BonusModeBase* mode = Level();
    if (!mode) return loaded[static_cast<std::size_t>(generator.Next(0, static_cast<int>(loaded.size())))];
    std::vector<int>& shown = mode->ShownCars().indices;
    std::vector<int> candidates;
    for (int i : loaded)
        if (std::find(shown.begin(), shown.end(), i) == shown.end()) candidates.push_back(i);
    if (candidates.empty()) {
        // Every body has been shown: a new round of them begins.
        shown.clear();
        candidates = loaded;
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
