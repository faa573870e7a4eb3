#pragma once

#include "engine/time/WallClock.h"

namespace engine {

// The operating system's calendar clock and time zone.
class SystemWallClock : public WallClock {
public:
    TimePoint UtcNow() const override;
    std::chrono::seconds LocalOffset() const override;
};

}  // namespace engine
