#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class WaypointCircuit;

// Follows a car's progress round a circuit and offers a target point a little ahead of it,
// further ahead the faster the car goes, for a driver to steer at. Progress only grows: it
// moves on as the car passes the progress point along the route.
class WaypointProgressTracker : public Component {
public:
    Ref<WaypointCircuit> Circuit;
    float LookAheadForTarget = 5.0f;
    // Extra look-ahead per unit of speed.
    float LookAheadForTargetFactor = 0.1f;
    // Raised with the number of laps done when a lap completes.
    Event<int> LapCompleted;

    void Serialize(Fields& fields) override;

    void SetCircuit(WaypointCircuit* circuit);
    // Back to the start of the circuit, nearest the car's position.
    void Reset();
    float ProgressDistance() const { return _progress; }
    int Laps() const { return _laps; }
    Vector3 TargetPosition() const { return _target; }
    Vector3 TargetDirection() const { return _targetDirection; }
    // Updates progress and target from the car's position; OnFrame and OnFixedStep call it.
    void Track(float deltaSeconds);

protected:
    void OnStart() override;
    void OnFixedStep() override;

private:
    float _progress = 0.0f;
    int _laps = 0;
    float _speed = 0.0f;
    Vector3 _lastPosition;
    bool _hasLast = false;
    Vector3 _target;
    Vector3 _targetDirection = Vector3::Forward;
};

}  // namespace engine
