#include "engine/animation/CarAIDriver.h"

#include <cmath>

#include "engine/animation/CarController.h"
#include "engine/animation/WaypointProgressTracker.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

void CarAIDriver::Serialize(Fields& fields) {
    fields.Field("Car", Car);
    fields.Field("Tracker", Tracker);
    fields.Field("Driving", Driving);
    fields.Field("CautiousSpeedFactor", CautiousSpeedFactor);
    fields.Field("CautiousMaxAngle", CautiousMaxAngle);
    fields.Field("SteerSensitivity", SteerSensitivity);
}

void CarAIDriver::OnStart() {
    if (!Car) Car.Reset(GetGameObject().GetComponent<CarController>());
    if (!Tracker) Tracker.Reset(GetGameObject().GetComponent<WaypointProgressTracker>());
}

void CarAIDriver::Think() {
    CarController* car = Car.Get();
    WaypointProgressTracker* tracker = Tracker.Get();
    if (!car) return;
    if (!Driving || !tracker || !tracker->Circuit) {
        car->Move(0.0f, 0.0f);
        return;
    }
    const Transform& transform = GetTransform();
    const Vector3 toTarget =
        transform.InverseTransformDirection(tracker->TargetPosition() - transform.Position());
    const float angleToTarget = std::atan2(toTarget.x, toTarget.z) * Mathf::Rad2Deg;
    const float steer = Mathf::Clamp(angleToTarget * SteerSensitivity, -1.0f, 1.0f);

    // Slow for the turn ahead: the route's direction there against the car's heading.
    Vector3 heading = transform.Forward();
    Vector3 route = tracker->TargetDirection();
    heading.y = 0.0f;
    route.y = 0.0f;
    float turnAhead = 0.0f;
    if (heading.SqrMagnitude() > 1e-8f && route.SqrMagnitude() > 1e-8f)
        turnAhead =
            std::acos(Mathf::Clamp(Vector3::Dot(heading.Normalized(), route.Normalized()), -1.0f, 1.0f)) *
            Mathf::Rad2Deg;
    turnAhead = std::max(turnAhead, std::abs(angleToTarget));
    const float caution = Mathf::InverseLerp(0.0f, CautiousMaxAngle, turnAhead);
    const float throttle = Mathf::Lerp(1.0f, CautiousSpeedFactor, caution);
    car->Move(steer, throttle);
}

}  // namespace engine
