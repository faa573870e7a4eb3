#pragma once

namespace kernel {

// Forgets every singleton instance and flag of the process, as if no singleton had been used.
// A process has one engine in production, where this runs only when that engine shuts down;
// tests that make many engines one after another rely on it running at each shutdown, and may
// call it themselves.
void ResetSingletons();

namespace internal {

// Adds a reset function for one singleton type; a function added twice is kept once.
void RegisterSingletonReset(void (*reset)());

// Makes the current engine (when there is one) run ResetSingletons at its shutdown, after its
// objects are gone. Main thread only.
void ResetSingletonsWithEngine();

}  // namespace internal
}  // namespace kernel
