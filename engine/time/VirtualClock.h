#pragma once

#include <atomic>
#include <cstdint>

#include "engine/time/Clock.h"

namespace engine {

// A clock that moves only when told to. It counts whole nanoseconds, so a run of equal
// steps (0.02 s fifty times) lands exactly on their sum instead of drifting.
class VirtualClock : public Clock {
public:
    double Now() const override;
    // Jumps forward to t; an earlier t leaves the clock where it is.
    void WaitUntil(double t) override;
    bool IsVirtual() const override { return true; }

    // Moves the clock forward; a negative step throws std::invalid_argument (the clock is
    // monotonic).
    void Advance(double seconds);
    // Moves the clock to t; a t earlier than Now() throws std::invalid_argument.
    void Set(double t);

private:
    std::atomic<std::int64_t> _nanoseconds{0};
};

}  // namespace engine
