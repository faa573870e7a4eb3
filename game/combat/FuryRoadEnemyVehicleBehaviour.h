#pragma once

#include <memory>

#include "engine/core/Template.h"
#include "game/combat/FuryRoadVehicleBehaviour.h"
#include "game/combat/ISliderView.h"

namespace game {

class FuryRoadPlayerVehicleBehaviour;

// An enemy car of the road fight: it shares the road fight's health, carries a health bar,
// tells the player's car when it is near, and its explosion kills the characters beside it.
class FuryRoadEnemyVehicleBehaviour : public FuryRoadVehicleBehaviour {
public:
    static constexpr float RANGE = 40.0f;
    static constexpr float BLAST_RADIUS = 10.0f;
    static constexpr int BLAST_VICTIMS = 5;

    engine::Vector3 offset{0.0f, 4.0f, 0.0f};
    std::shared_ptr<engine::Template> healthBarTemplate;

    int CarIndex() const { return carIndex; }
    bool InRange() const { return inRange; }
    ISliderView* Bar() const { return bar.Get(); }

    // [0] the level, [1] the health, [2] the player's car, [3] the level's generator.
    void Initialize(const CombatArguments& arguments) override;
    void ReceiveDamage(int damage) override;
    void Explode() override;
    void PlayAudio(engine::AudioSource* source) override;
    void StopAudio(engine::AudioSource* source) override;
    void DisposeHealthBar();

    void Serialize(engine::Fields& fields) override;

protected:
    void OnFixedStep() override;
    void OnDisable() override;

private:
    static constexpr float BAR_WIDENING = 1.5f;

    engine::Ref<engine::AudioSource> engineAudio;
    int carIndex = 0;
    engine::Ref<ISliderView> bar;
    engine::Ref<FuryRoadPlayerVehicleBehaviour> playerCar;
    bool inRange = false;
    bool engineAudioPlaying = false;
};

}  // namespace game
