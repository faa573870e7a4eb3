#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// A closed route through waypoint transforms, in order, the last joined to the first. Without
// authored waypoints the children of its own object are the waypoints. Waypoints are read
// live, so they may move.
class WaypointCircuit : public Component {
public:
    struct RoutePoint {
        Vector3 Position;
        Vector3 Direction;
    };

    std::vector<Ref<Transform>> Waypoints;

    void Serialize(Fields& fields) override;

    int WaypointCount() const;
    Vector3 WaypointPosition(int index) const;
    float Length() const;
    // The point at a distance along the route, any distance (it wraps round).
    RoutePoint GetRoutePoint(float distance) const;

private:
    void Collect(std::vector<Vector3>& points) const;
};

}  // namespace engine
