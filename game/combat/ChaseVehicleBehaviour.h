#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/combat/IGetHitReceiver.h"
#include "game/combat/ObjectBehaviourBase.h"

namespace engine {
class SplineFollower;
}

namespace game {

class BonusModeBase;
class VehicleBodyBehaviour;

// A car of the bonus modes on its path: it slows in bends in proportion to how far its
// heading turned in the frame, yaws its body into the turn, takes hits and explodes, then
// brakes to a stop. The two modes' cars derive from it with their own events and level.
class ChaseVehicleBehaviour : public ObjectBehaviourBase, public IGetHitReceiver {
public:
    float angleFactor = 1.0f;
    // Only the width y - x counts: the turn per frame, in degrees, at which the car is slowest.
    engine::Vector2 wheelRotationRange{0.0f, 5.0f};
    // (in the sharpest turn, on a straight); y is also the reference of the braking.
    engine::Vector2 speedRange{10.0f, 20.0f};

    VehicleBodyBehaviour* CarBody() const { return carBody.Get(); }
    void SetCarBody(VehicleBodyBehaviour* body);
    engine::SplineFollower* SplineController() const { return splineController.Get(); }
    bool IsRekt() const { return rekt; }
    bool IsDecelerating() const { return decelerate; }
    void ToggleDeceleration(bool on) { decelerate = on; }

    // [0] the level of this car's mode.
    void Initialize(const CombatArguments& arguments) override;
    void GetHit(int damage, std::optional<engine::Vector3> position = std::nullopt,
                std::optional<engine::Vector3> rotation = std::nullopt) override;
    virtual void ReceiveDamage(int damage);
    // Once per car: brakes, explodes the body and announces the loss.
    virtual void Explode();

    // The turn in degrees from one heading to another about the world up axis, positive from
    // +z towards +x; 0 when either has no length.
    static float SignedAngle(engine::Vector3 from, engine::Vector3 to);

    void Serialize(engine::Fields& fields) override;

protected:
    void OnFrame() override;

    // The level in the arguments when it is this mode's; none otherwise.
    virtual BonusModeBase* AcceptLevel(const CombatArguments& arguments) const = 0;
    virtual void RaiseHit(engine::Vector3 position) = 0;
    virtual void RaiseRekt() = 0;

    BonusModeBase* Level() const { return level.Get(); }

    engine::Ref<VehicleBodyBehaviour> carBody;
    engine::Ref<engine::SplineFollower> splineController;
    engine::Vector3 previousForward;
    engine::Ref<BonusModeBase> level;
    bool decelerate = false;
    bool rekt = false;
};

}  // namespace game
