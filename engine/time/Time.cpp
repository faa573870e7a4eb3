#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

Time* current = nullptr;

constexpr double MICROS_PER_SECOND = 1e6;

std::int64_t ToMicros(double seconds) {
    return std::llround(seconds * MICROS_PER_SECOND);
}
double ToSeconds(std::int64_t micros) {
    return static_cast<double>(micros) / MICROS_PER_SECOND;
}

std::int64_t CheckedPositiveMicros(double seconds, const char* what) {
    if (!(seconds >= 1e-6) || !std::isfinite(seconds))
        throw std::invalid_argument(std::string(what) + " must be at least one microsecond");
    return ToMicros(seconds);
}

}  // namespace

Time::Time(Clock& clock) : _clock(clock), _startNow(clock.Now()), _lastNow(_startNow) {}

Time::~Time() {
    if (current == this) current = nullptr;
}

Time& Time::Current() {
    if (!current) {
        // Game code reading time before the engine exists is a programming error; failing
        // loudly beats returning a default that hides it.
        std::fputs("engine::Time::Current(): no Time has been set\n", stderr);
        std::abort();
    }
    return *current;
}

void Time::SetCurrent(Time* time) {
    current = time;
}

void Time::BeginFrame() {
    double now = _clock.Now();
    _unscaledDelta = std::max(0.0, now - _lastNow);
    _lastNow = now;
    ++_frameCount;

    // Bounded in seconds first: a long stall times a large scale must not overflow.
    _deltaMicros = ToMicros(std::min(_unscaledDelta * _timeScale, ToSeconds(_maximumDeltaMicros)));
    _timeMicros += _deltaMicros;
    _accumulatorMicros += _deltaMicros;
}

int Time::FixedStepsDue() const {
    if (_timeScale == 0 || _accumulatorMicros <= 0) return 0;
    return static_cast<int>(_accumulatorMicros / _fixedDeltaMicros);
}

void Time::BeginFixedStep() {
    if (_inFixedStep) throw std::logic_error("Time::BeginFixedStep: already inside a fixed step");
    _inFixedStep = true;
    _accumulatorMicros = std::max<std::int64_t>(0, _accumulatorMicros - _fixedDeltaMicros);
    _fixedTimeMicros += _fixedDeltaMicros;
}

void Time::EndFixedStep() {
    _inFixedStep = false;
}

double Time::DeltaTime() const {
    return ToSeconds(_inFixedStep ? _fixedDeltaMicros : _deltaMicros);
}

void Time::SetTimeScale(double scale) {
    if (std::isnan(scale)) {
        Log::Warning("Time::SetTimeScale: not a number; the scale stays " + std::to_string(_timeScale));
        return;
    }
    _timeScale = std::clamp(scale, 0.0, MAXIMUM_TIME_SCALE);
}

double Time::FixedDeltaTime() const {
    return ToSeconds(_fixedDeltaMicros);
}

void Time::SetFixedDeltaTime(double seconds) {
    _fixedDeltaMicros = CheckedPositiveMicros(seconds, "Time::SetFixedDeltaTime: the step");
}

double Time::MaximumDeltaTime() const {
    return ToSeconds(_maximumDeltaMicros);
}

void Time::SetMaximumDeltaTime(double seconds) {
    _maximumDeltaMicros = CheckedPositiveMicros(seconds, "Time::SetMaximumDeltaTime: the bound");
}

double Time::CurrentTime() const {
    return ToSeconds(_timeMicros);
}

double Time::UnscaledTime() const {
    return _lastNow - _startNow;
}

double Time::FixedTime() const {
    return ToSeconds(_fixedTimeMicros);
}

double Time::RealtimeSinceStartup() const {
    return _clock.Now() - _startNow;
}

}  // namespace engine
