#include "engine/animation/SplinePath.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

void SplinePath::Serialize(Fields& fields) {
    fields.Field("ControlPoints", ControlPoints);
    fields.Field("Closed", Closed);
}

Vector3 SplinePath::GetControlPoint(int index) const {
    if (index < 0 || index >= ControlPointCount()) return GetTransform().Position();
    return GetTransform().TransformPoint(ControlPoints[static_cast<std::size_t>(index)]);
}

void SplinePath::SetControlPoint(int index, Vector3 worldPosition) {
    if (index < 0 || index >= ControlPointCount()) return;
    ControlPoints[static_cast<std::size_t>(index)] = GetTransform().InverseTransformPoint(worldPosition);
}

void SplinePath::SetControlPoints(const std::vector<Vector3>& worldPositions) {
    ControlPoints.clear();
    for (const Vector3& point : worldPositions)
        ControlPoints.push_back(GetTransform().InverseTransformPoint(point));
}

int SplinePath::SegmentCount() const {
    const int count = static_cast<int>(_world.size());
    if (count < 2) return 0;
    return Closed ? count : count - 1;
}

Vector3 SplinePath::Evaluate(int segment, float u) const {
    const int count = static_cast<int>(_world.size());
    auto at = [&](int i) {
        if (Closed) return _world[static_cast<std::size_t>(((i % count) + count) % count)];
        // Open ends: mirror the neighbour so the curve leaves the end point straight.
        if (i < 0) return _world[0] * 2.0f - _world[1];
        if (i >= count)
            return _world[static_cast<std::size_t>(count - 1)] * 2.0f -
                   _world[static_cast<std::size_t>(count - 2)];
        return _world[static_cast<std::size_t>(i)];
    };
    const Vector3 p0 = at(segment - 1), p1 = at(segment), p2 = at(segment + 1), p3 = at(segment + 2);
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

void SplinePath::Refresh() const {
    const Matrix4x4 pose = GetTransform().LocalToWorldMatrix();
    if (_valid && _cachedClosed == Closed && _cachedLocal == ControlPoints && _cachedPose == pose) return;
    _valid = true;
    _cachedClosed = Closed;
    _cachedLocal = ControlPoints;
    _cachedPose = pose;
    _world.clear();
    for (const Vector3& point : ControlPoints) _world.push_back(pose.MultiplyPoint3x4(point));
    _distances.clear();
    _pointDistances.assign(_world.size(), 0.0f);
    const int segments = SegmentCount();
    float total = 0.0f;
    for (int s = 0; s < segments; ++s) {
        _pointDistances[static_cast<std::size_t>(s)] = total;
        Vector3 previous = Evaluate(s, 0.0f);
        _distances.push_back(total);
        for (int i = 1; i <= SAMPLES_PER_SEGMENT; ++i) {
            const Vector3 point = Evaluate(s, static_cast<float>(i) / SAMPLES_PER_SEGMENT);
            total += (point - previous).Magnitude();
            _distances.push_back(total);
            previous = point;
        }
    }
    if (!Closed && _world.size() >= 2) _pointDistances.back() = total;
}

float SplinePath::Length() const {
    Refresh();
    return _distances.empty() ? 0.0f : _distances.back();
}

void SplinePath::Locate(float position, int& segment, float& u) const {
    const float target = Mathf::Clamp01(position) * _distances.back();
    // Each segment holds SAMPLES_PER_SEGMENT + 1 entries, the first repeating the last one's end.
    auto it = std::lower_bound(_distances.begin(), _distances.end(), target);
    auto index = static_cast<int>(std::distance(_distances.begin(), it));
    if (index <= 0) index = 1;
    if (index % (SAMPLES_PER_SEGMENT + 1) == 0) ++index;
    if (index >= static_cast<int>(_distances.size())) index = static_cast<int>(_distances.size()) - 1;
    segment = index / (SAMPLES_PER_SEGMENT + 1);
    const int sample = index % (SAMPLES_PER_SEGMENT + 1);
    const float a = _distances[static_cast<std::size_t>(index - 1)];
    const float b = _distances[static_cast<std::size_t>(index)];
    const float within = b > a ? (target - a) / (b - a) : 0.0f;
    u = (static_cast<float>(sample - 1) + Mathf::Clamp01(within)) / SAMPLES_PER_SEGMENT;
}

Vector3 SplinePath::GetPoint(float position) const {
    Refresh();
    if (_world.empty()) return GetTransform().Position();
    if (SegmentCount() == 0 || _distances.back() <= 0.0f) return _world.front();
    int segment = 0;
    float u = 0.0f;
    Locate(position, segment, u);
    return Evaluate(segment, u);
}

Vector3 SplinePath::GetDirection(float position) const {
    Refresh();
    if (SegmentCount() == 0 || _distances.back() <= 0.0f) return GetTransform().Forward();
    int segment = 0;
    float u = 0.0f;
    Locate(position, segment, u);
    constexpr float h = 1e-3f;
    const Vector3 a = Evaluate(segment, std::max(0.0f, u - h));
    const Vector3 b = Evaluate(segment, std::min(1.0f, u + h));
    const Vector3 d = b - a;
    return d.SqrMagnitude() > 1e-12f ? d.Normalized() : GetTransform().Forward();
}

float SplinePath::ControlPointPosition(int index) const {
    Refresh();
    if (index < 0 || index >= static_cast<int>(_pointDistances.size()) || _distances.empty() ||
        _distances.back() <= 0.0f)
        return 0.0f;
    return _pointDistances[static_cast<std::size_t>(index)] / _distances.back();
}

}  // namespace engine
