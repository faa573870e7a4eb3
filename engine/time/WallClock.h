#pragma once

#include <chrono>

namespace engine {

// The device's calendar clock, kept apart from the frame clock: it can jump (the user sets
// the date) and the game reads it for calendar matters only (daily rewards, time stamps).
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~WallClock() = default;

    // The current UTC time, to the millisecond.
    virtual TimePoint UtcNow() const = 0;
    // Local time minus UTC, at the current instant.
    virtual std::chrono::seconds LocalOffset() const = 0;

    // The local calendar time expressed on the UTC time line (what a local clock face shows).
    TimePoint LocalNow() const { return UtcNow() + LocalOffset(); }
};

}  // namespace engine
