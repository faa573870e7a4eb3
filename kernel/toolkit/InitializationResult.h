#pragma once

#include <cstdint>
#include <string_view>

namespace kernel {

// How far the start of a module, service, bridge or asynchronous singleton has come. The two final
// results have the two smallest values.
enum class InitializationResult : std::int32_t {
    Initialized = 0,
    FailedToInitialize = 1,
    Initializing = 2,
    NotInitialized = 3,
};

// Whether the start has ended, one way or the other.
constexpr bool IsFinal(InitializationResult result) {
    return static_cast<std::int32_t>(result) < 2;
}

constexpr std::string_view ToString(InitializationResult result) {
    switch (result) {
        case InitializationResult::Initialized:
            return "Initialized";
        case InitializationResult::FailedToInitialize:
            return "FailedToInitialize";
        case InitializationResult::Initializing:
            return "Initializing";
        case InitializationResult::NotInitialized:
            return "NotInitialized";
    }
    return "";
}

}  // namespace kernel
