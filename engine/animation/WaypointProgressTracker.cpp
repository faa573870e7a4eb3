#include "engine/animation/WaypointProgressTracker.h"

#include <cmath>

#include "engine/animation/WaypointCircuit.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Steps of progress per update at most; one is usually enough, corners may need a few.
constexpr int MAX_ADVANCES = 8;
}  // namespace

void WaypointProgressTracker::Serialize(Fields& fields) {
    fields.Field("Circuit", Circuit);
    fields.Field("LookAheadForTarget", LookAheadForTarget);
    fields.Field("LookAheadForTargetFactor", LookAheadForTargetFactor);
}

void WaypointProgressTracker::SetCircuit(WaypointCircuit* circuit) {
    Circuit.Reset(circuit);
    Reset();
}

void WaypointProgressTracker::Reset() {
    _progress = 0.0f;
    _laps = 0;
    _speed = 0.0f;
    _hasLast = false;
    if (WaypointCircuit* circuit = Circuit.Get()) {
        const auto start = circuit->GetRoutePoint(LookAheadForTarget);
        _target = start.Position;
        _targetDirection = start.Direction;
    }
}

void WaypointProgressTracker::OnStart() {
    Reset();
}

void WaypointProgressTracker::OnFixedStep() {
    Track(static_cast<float>(Time::Current().FixedDeltaTime()));
}

void WaypointProgressTracker::Track(float deltaSeconds) {
    WaypointCircuit* circuit = Circuit.Get();
    if (!circuit) return;
    const Vector3 position = GetTransform().Position();
    if (_hasLast && deltaSeconds > 0.0f) _speed = (position - _lastPosition).Magnitude() / deltaSeconds;
    _lastPosition = position;
    _hasLast = true;

    for (int i = 0; i < MAX_ADVANCES; ++i) {
        const auto progressPoint = circuit->GetRoutePoint(_progress);
        const float along = Vector3::Dot(position - progressPoint.Position, progressPoint.Direction);
        if (along <= 1e-3f) break;
        _progress += along;
    }
    const float length = circuit->Length();
    if (length > 0.0f) {
        const int laps = static_cast<int>(std::floor(_progress / length));
        while (_laps < laps) LapCompleted.Raise(++_laps);
    }
    const auto target =
        circuit->GetRoutePoint(_progress + LookAheadForTarget + LookAheadForTargetFactor * _speed);
    _target = target.Position;
    _targetDirection = target.Direction;
}

}  // namespace engine
