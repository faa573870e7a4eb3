#include "engine/time/RealClock.h"

#include <thread>

namespace engine {

RealClock::RealClock() : _start(std::chrono::steady_clock::now()) {}

double RealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

void RealClock::WaitUntil(double t) {
    auto deadline = _start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(t));
    std::this_thread::sleep_until(deadline);
}

}  // namespace engine
