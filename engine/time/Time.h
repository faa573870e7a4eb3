#pragma once

#include <cstdint>

#include "engine/time/Clock.h"

namespace engine {

// The frame-time state. The engine owns one, advances it once per frame from its clock and
// brackets each fixed step; game code reads it through Time::Current().
//
// Scaled time is kept in whole microseconds so that equal frames and fixed steps add up
// exactly: a clock stepped by 0.02 s at scale 1 owes exactly one 0.02 s fixed step a frame,
// and fifty such frames make CurrentTime() exactly 1.
class Time {
public:
    explicit Time(Clock& clock);
    ~Time();
    Time(const Time&) = delete;
    Time& operator=(const Time&) = delete;

    // The instance game code reads. Aborts when the engine has set none.
    static Time& Current();
    static void SetCurrent(Time* time);

    // Reads the clock and computes this frame's deltas.
    void BeginFrame();
    // Fixed steps this frame still owes: BeginFixedStep() consumes one, so both
    // `for (n = FixedStepsDue(); ...)` and `while (FixedStepsDue() > 0)` work. Always 0 at
    // time scale 0.
    int FixedStepsDue() const;
    void BeginFixedStep();
    void EndFixedStep();

    // Scaled frame time, bounded by MaximumDeltaTime(); FixedDeltaTime() inside a fixed step.
    double DeltaTime() const;
    double UnscaledDeltaTime() const { return _unscaledDelta; }

    // Beyond this a frame would owe more fixed steps than a frame can run.
    static constexpr double MAXIMUM_TIME_SCALE = 100;

    double TimeScale() const { return _timeScale; }
    // Clamped to 0 to MAXIMUM_TIME_SCALE; not a number keeps the scale it had, with a warning.
    void SetTimeScale(double scale);

    double FixedDeltaTime() const;
    // Throws std::invalid_argument below one microsecond.
    void SetFixedDeltaTime(double seconds);

    double MaximumDeltaTime() const;
    // Throws std::invalid_argument below one microsecond.
    void SetMaximumDeltaTime(double seconds);

    // Scaled seconds since start, as of this frame.
    double CurrentTime() const;
    // Unscaled seconds since start, as of this frame.
    double UnscaledTime() const;
    // Scaled seconds the fixed steps have covered; inside a step, the time at its end.
    double FixedTime() const;
    // Seconds since this Time was created, read from the clock now (not as of this frame).
    double RealtimeSinceStartup() const;
    // Frames begun; 0 before the first BeginFrame().
    std::int64_t FrameCount() const { return _frameCount; }

    // Frames per second the core paces to; zero or less means unbounded.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    bool InFixedStep() const { return _inFixedStep; }

    Clock& GetClock() const { return _clock; }

private:
    Clock& _clock;
    double _startNow;
    double _lastNow;
    double _unscaledDelta = 0;
    double _timeScale = 1;
    std::int64_t _deltaMicros = 0;
    std::int64_t _fixedDeltaMicros = 20'000;
    std::int64_t _maximumDeltaMicros = 333'333;
    std::int64_t _timeMicros = 0;
    std::int64_t _fixedTimeMicros = 0;
    std::int64_t _accumulatorMicros = 0;
    std::int64_t _frameCount = 0;
    int _targetFrameRate = -1;
    bool _inFixedStep = false;
};

}  // namespace engine
