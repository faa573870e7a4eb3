#pragma once

#include <cstdint>
#include <string_view>

namespace kernel {

// Why a start failed. Failures are reported as results with a reason, never thrown.
enum class FailureReason : std::int32_t {
    Unknown = 0,
    Disabled = 1,
    Timeout = 2,
    ThirdParty = 3,
    NoInternet = 4,
    InvalidConfig = 5,
    InEditor = 6,
    NoService = 7,
};

// The name log lines show ("NoInternet").
constexpr std::string_view ToString(FailureReason reason) {
    switch (reason) {
        case FailureReason::Unknown:
            return "Unknown";
        case FailureReason::Disabled:
            return "Disabled";
        case FailureReason::Timeout:
            return "Timeout";
        case FailureReason::ThirdParty:
            return "ThirdParty";
        case FailureReason::NoInternet:
            return "NoInternet";
        case FailureReason::InvalidConfig:
            return "InvalidConfig";
        case FailureReason::InEditor:
            return "InEditor";
        case FailureReason::NoService:
            return "NoService";
    }
    return "";
}

}  // namespace kernel
