#include "engine/animation/WaypointCircuit.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace engine {

void WaypointCircuit::Serialize(Fields& fields) {
    fields.Field("Waypoints", Waypoints);
}

void WaypointCircuit::Collect(std::vector<Vector3>& points) const {
    points.clear();
    bool any = false;
    for (const auto& waypoint : Waypoints)
        if (waypoint) {
            any = true;
            points.push_back(waypoint->Position());
        }
    if (any) return;
    for (const Transform* child : GetTransform().Children()) points.push_back(child->Position());
}

int WaypointCircuit::WaypointCount() const {
    std::vector<Vector3> points;
    Collect(points);
    return static_cast<int>(points.size());
}

Vector3 WaypointCircuit::WaypointPosition(int index) const {
    std::vector<Vector3> points;
    Collect(points);
    if (points.empty()) return GetTransform().Position();
    const int count = static_cast<int>(points.size());
    return points[static_cast<std::size_t>(((index % count) + count) % count)];
}

float WaypointCircuit::Length() const {
    std::vector<Vector3> points;
    Collect(points);
    float length = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i)
        length += (points[(i + 1) % points.size()] - points[i]).Magnitude();
    return length;
}

WaypointCircuit::RoutePoint WaypointCircuit::GetRoutePoint(float distance) const {
    std::vector<Vector3> points;
    Collect(points);
    if (points.empty()) return {GetTransform().Position(), GetTransform().Forward()};
    if (points.size() == 1) return {points[0], GetTransform().Forward()};
    float length = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i)
        length += (points[(i + 1) % points.size()] - points[i]).Magnitude();
    if (length <= 0.0f) return {points[0], GetTransform().Forward()};
    float d = std::fmod(distance, length);
    if (d < 0.0f) d += length;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector3 a = points[i];
        const Vector3 b = points[(i + 1) % points.size()];
        const float segment = (b - a).Magnitude();
        if (segment <= 0.0f) continue;
        if (d <= segment || i + 1 == points.size()) {
            const Vector3 direction = (b - a) / segment;
            return {a + direction * std::min(d, segment), direction};
        }
        d -= segment;
    }
    return {points[0], (points[1] - points[0]).Normalized()};
}

}  // namespace engine
