#pragma once

namespace engine {

// The source of frame time. Every engine clock reads from one of these, so a test or the
// headless mode can swap the real clock for a virtual one and step it exactly.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds since the clock was created; never goes back.
    virtual double Now() const = 0;
    // Blocks until Now() >= t. A virtual clock jumps there instead of waiting.
    virtual void WaitUntil(double t) = 0;
    virtual bool IsVirtual() const = 0;
};

}  // namespace engine
