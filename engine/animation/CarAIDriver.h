#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class CarController;
class WaypointProgressTracker;

// Steers a car at its progress tracker's target, slowing down where the route ahead turns
// away from the car's heading. Drives on fixed steps; the car and tracker default to the
// ones on its own object.
class CarAIDriver : public Component {
public:
    Ref<CarController> Car;
    Ref<WaypointProgressTracker> Tracker;
    bool Driving = true;
    // Share of top speed kept when the route ahead turns by CautiousMaxAngle or more.
    float CautiousSpeedFactor = 0.5f;
    float CautiousMaxAngle = 50.0f;
    // Steer per degree of angle to the target.
    float SteerSensitivity = 0.05f;

    void Serialize(Fields& fields) override;

    // One driving decision; OnFixedStep calls it.
    void Think();

protected:
    void OnStart() override;
    void OnFixedStep() override { Think(); }
};

}  // namespace engine
