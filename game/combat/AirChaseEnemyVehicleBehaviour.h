#pragma once

#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "game/combat/AirChaseVehicleBehaviour.h"
#include "game/combat/ISliderView.h"

namespace game {

// A fleeing car of the helicopter chase: it shares the chase's health, carries a health bar,
// and wears a body that earlier chases have not shown yet.
class AirChaseEnemyVehicleBehaviour : public AirChaseVehicleBehaviour {
public:
    engine::Vector3 offset{0.0f, 4.0f, 0.0f};
    std::shared_ptr<engine::Template> healthBarTemplate;
    std::vector<std::shared_ptr<engine::Template>> bodies;

    ISliderView* Bar() const { return bar.Get(); }

    // [0] the level, [1] the health, [2] the seeded generator that draws the body.
    void Initialize(const CombatArguments& arguments) override;
    void ReceiveDamage(int damage) override;
    void Explode() override;

    void Serialize(engine::Fields& fields) override;

protected:
    void OnDisable() override;

private:
    int DrawBody(SeededRandom& generator);
    void DisposeHealthBar();

    engine::Ref<ISliderView> bar;
};

}  // namespace game
