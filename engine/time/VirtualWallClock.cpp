#include "engine/time/VirtualWallClock.h"

namespace engine {
namespace {

std::int64_t ToMilliseconds(WallClock::TimePoint t) {
    return std::chrono::floor<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

}  // namespace

VirtualWallClock::VirtualWallClock()
    : VirtualWallClock(std::chrono::sys_days(std::chrono::year(2024) / 1 / 1)) {}

VirtualWallClock::VirtualWallClock(TimePoint utc, std::chrono::seconds localOffset)
    : _utcMilliseconds(ToMilliseconds(utc)), _offsetSeconds(localOffset.count()) {}

WallClock::TimePoint VirtualWallClock::UtcNow() const {
    return TimePoint(std::chrono::milliseconds(_utcMilliseconds.load()));
}

std::chrono::seconds VirtualWallClock::LocalOffset() const {
    return std::chrono::seconds(_offsetSeconds.load());
}

void VirtualWallClock::Set(TimePoint utc) {
    _utcMilliseconds = ToMilliseconds(utc);
}

void VirtualWallClock::Advance(std::chrono::milliseconds step) {
    _utcMilliseconds += step.count();
}

void VirtualWallClock::SetLocalOffset(std::chrono::seconds offset) {
    _offsetSeconds = offset.count();
}

}  // namespace engine
