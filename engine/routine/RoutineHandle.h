#pragma once

#include <cstdint>

namespace engine {

class RoutineScheduler;

// Names one started routine. Stays valid (and simply reports "not running") after the
// routine ends, even when its slot is reused by a later routine.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool operator==(const RoutineHandle&) const = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(std::uint32_t slot, std::uint32_t generation) : _slot(slot), _generation(generation) {}

    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;  // 0: no routine
};

}  // namespace engine
