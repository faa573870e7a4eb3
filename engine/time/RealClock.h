#pragma once

#include <chrono>

#include "engine/time/Clock.h"

namespace engine {

// The process's monotonic clock.
class RealClock : public Clock {
public:
    RealClock();

    double Now() const override;
    void WaitUntil(double t) override;
    bool IsVirtual() const override { return false; }

private:
    std::chrono::steady_clock::time_point _start;
};

}  // namespace engine
