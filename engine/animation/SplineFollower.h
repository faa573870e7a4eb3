#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class SplinePath;
class SplineFollower;

// What happens at the ends of the path.
enum class FollowMode {
    Clamp,  // stop at the end
    Loop,   // carry on from the start
};

struct ControlPointReachedArgs {
    SplineFollower* Follower = nullptr;
    SplinePath* Path = nullptr;
    int Index = 0;
};

// Moves its object along a path at Speed world units a second of scaled time (time scale 0
// halts it), optionally facing along the path. ControlPointReached is raised for each
// control point passed, in path order, also for several in one frame; the point it starts on
// does not count.
class SplineFollower : public Component {
public:
    Ref<SplinePath> Path;
    float Speed = 1.0f;
    FollowMode Mode = FollowMode::Clamp;
    bool Orient = true;
    bool PlayOnStart = false;
    Event<const ControlPointReachedArgs&> ControlPointReached;

    void Serialize(Fields& fields) override;

    void SetPath(SplinePath* path);
    void Play() { _playing = true; }
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }
    // Normalized position along the path, 0..1.
    float Position() const { return _position; }
    // Moves the object there at once; no control point events.
    void SetPosition(float position);

    // Advances by the given scaled seconds; OnFrame calls it with the frame time.
    void Advance(float seconds);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void Place();
    void Reach(SplinePath& path, float from, float to, bool includeFrom);

    float _position = 0.0f;
    bool _playing = false;
};

}  // namespace engine
