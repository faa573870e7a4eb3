#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// A smooth path through control points (a Catmull-Rom curve), measured by length: position 0
// is the first control point, 1 the last (or the first again on a closed path). Control
// points are kept in the path object's local space; the accessors speak world space.
class SplinePath : public Component {
public:
    std::vector<Vector3> ControlPoints;
    bool Closed = false;

    void Serialize(Fields& fields) override;

    int ControlPointCount() const { return static_cast<int>(ControlPoints.size()); }
    Vector3 GetControlPoint(int index) const;
    void SetControlPoint(int index, Vector3 worldPosition);
    void SetControlPoints(const std::vector<Vector3>& worldPositions);
    // The last point the curve passes through; -1 on a path without points.
    int LastVisibleControlPoint() const { return ControlPoints.empty() ? -1 : ControlPointCount() - 1; }

    float Length() const;
    // World point and unit direction at a position along the path (0..1, clamped).
    Vector3 GetPoint(float position) const;
    Vector3 GetDirection(float position) const;
    // Where along the path (0..1) a control point lies.
    float ControlPointPosition(int index) const;

private:
    static constexpr int SAMPLES_PER_SEGMENT = 24;
    void Refresh() const;
    int SegmentCount() const;
    Vector3 Evaluate(int segment, float u) const;
    // The segment and its local parameter at a distance along the path.
    void Locate(float position, int& segment, float& u) const;

    // World-space caches, rebuilt when the points or the path's pose change.
    mutable std::vector<Vector3> _cachedLocal;
    mutable bool _cachedClosed = false;
    mutable Matrix4x4 _cachedPose;
    mutable bool _valid = false;
    mutable std::vector<Vector3> _world;
    mutable std::vector<float> _distances;  // cumulative, SAMPLES_PER_SEGMENT + 1 per segment
    mutable std::vector<float> _pointDistances;
};

}  // namespace engine
