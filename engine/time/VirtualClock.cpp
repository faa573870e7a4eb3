#include "engine/time/VirtualClock.h"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

std::int64_t ToNanoseconds(double seconds) {
    return std::llround(seconds * 1e9);
}

}  // namespace

double VirtualClock::Now() const {
    return static_cast<double>(_nanoseconds.load()) / 1e9;
}

void VirtualClock::WaitUntil(double t) {
    std::int64_t target = ToNanoseconds(t);
    std::int64_t current = _nanoseconds.load();
    while (target > current && !_nanoseconds.compare_exchange_weak(current, target)) {
    }
}

void VirtualClock::Advance(double seconds) {
    if (!(seconds >= 0)) throw std::invalid_argument("VirtualClock::Advance: the step must be >= 0");
    _nanoseconds += ToNanoseconds(seconds);
}

void VirtualClock::Set(double t) {
    std::int64_t target = ToNanoseconds(t);
    std::int64_t current = _nanoseconds.load();
    do {
        if (!(t >= 0) || target < current)
            throw std::invalid_argument("VirtualClock::Set: the clock cannot go back");
    } while (!_nanoseconds.compare_exchange_weak(current, target));
}

}  // namespace engine
