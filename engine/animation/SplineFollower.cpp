#include "engine/animation/SplineFollower.h"

#include <cmath>

#include "engine/animation/SplinePath.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace engine {

void SplineFollower::Serialize(Fields& fields) {
    fields.Field("Path", Path);
    fields.Field("Speed", Speed);
    fields.Field("Mode", Mode);
    fields.Field("Orient", Orient);
    fields.Field("PlayOnStart", PlayOnStart);
    fields.Field("Position", _position);
}

void SplineFollower::SetPath(SplinePath* path) {
    Path.Reset(path);
}

void SplineFollower::SetPosition(float position) {
    _position = Mode == FollowMode::Loop ? position - std::floor(position) : Mathf::Clamp01(position);
    Place();
}

void SplineFollower::OnStart() {
    if (PlayOnStart) _playing = true;
    Place();
}

void SplineFollower::OnFrame() {
    Advance(static_cast<float>(Time::Current().DeltaTime()));
}

void SplineFollower::Advance(float seconds) {
    SplinePath* path = Path.Get();
    if (!_playing || !path || seconds <= 0.0f || Speed == 0.0f) return;
    const float length = path->Length();
    if (length <= 0.0f) return;
    // Hold the path: an event handler may change or end it.
    Ref<SplinePath> held(path);
    float from = _position;
    float to = from + Speed * seconds / length;
    if (Mode == FollowMode::Clamp) {
        to = Mathf::Clamp01(to);
        _position = to;
        Place();
        Reach(*path, from, to, false);
        return;
    }
    // Laps beyond one in a single step are not worth reporting twice.
    if (to >= 2.0f) to = 1.0f + (to - std::floor(to));
    if (to < -1.0f) to = -(std::ceil(to) - to);
    if (to >= 1.0f) {
        _position = to - 1.0f;
        Place();
        Reach(*path, from, 1.0f, false);
        if (held) Reach(*path, 0.0f, _position, true);
    } else if (to < 0.0f) {
        _position = to + 1.0f;
        Place();
        Reach(*path, from, 0.0f, false);
        if (held) Reach(*path, 1.0f, _position, true);
    } else {
        _position = to;
        Place();
        Reach(*path, from, to, false);
    }
}

void SplineFollower::Reach(SplinePath& path, float from, float to, bool includeFrom) {
    // Finding the crossed points costs a look at every control point: only for a listener.
    if (ControlPointReached.Count() == 0) return;
    const int count = path.ControlPointCount();
    const bool forward = to >= from;
    for (int step = 0; step < count; ++step) {
        const int index = forward ? step : count - 1 - step;
        const float at = path.ControlPointPosition(index);
        const bool crossed = forward ? ((includeFrom ? at >= from : at > from) && at <= to)
                                     : ((includeFrom ? at <= from : at < from) && at >= to);
        if (crossed) ControlPointReached.Raise(ControlPointReachedArgs{this, &path, index});
    }
}

void SplineFollower::Place() {
    SplinePath* path = Path.Get();
    if (!path) return;
    Transform& transform = GetTransform();
    transform.SetPosition(path->GetPoint(_position));
    if (Orient) transform.SetRotation(Quaternion::LookRotation(path->GetDirection(_position)));
}

}  // namespace engine
