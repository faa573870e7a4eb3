#pragma once

#include <atomic>
#include <cstdint>

#include "engine/time/WallClock.h"

namespace engine {

// A calendar clock that tests and the headless mode set by hand. Unlike the frame clock it
// may be set backwards, as a user can do on a device.
class VirtualWallClock : public WallClock {
public:
    // Starts at 2024-01-01 00:00:00 UTC with a local offset of zero.
    VirtualWallClock();
    explicit VirtualWallClock(TimePoint utc, std::chrono::seconds localOffset = std::chrono::seconds(0));

    TimePoint UtcNow() const override;
    std::chrono::seconds LocalOffset() const override;

    void Set(TimePoint utc);
    void Advance(std::chrono::milliseconds step);
    void SetLocalOffset(std::chrono::seconds offset);

private:
    std::atomic<std::int64_t> _utcMilliseconds;
    std::atomic<std::int64_t> _offsetSeconds;
};

}  // namespace engine
