#pragma once

#include <cstdint>

namespace engine::internal {

enum class WaitKind : std::uint8_t {
    None,
    // Resumed by the frame pass.
    NextFrame,
    Seconds,
    SecondsRealtime,
    Poll,
    // Resumed by their own passes.
    FixedStep,
    EndOfFrame,
};

// What a suspended routine waits for. Predicates and tasks are polled through a plain
// function pointer on the awaiter, which lives in the coroutine frame, so a wait costs no
// allocation.
struct WaitRequest {
    WaitKind Kind = WaitKind::None;
    double Seconds = 0;
    bool (*Poll)(void*) = nullptr;
    void* PollArgument = nullptr;
};

}  // namespace engine::internal
