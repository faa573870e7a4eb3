#pragma once

#include <cstdint>

namespace platform::nrbf {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A managed date-time as the stream carries it: 100 ns ticks since 0001-01-01 and the kind.
struct DateTime {
    // The largest tick count a date-time may hold (9999-12-31 23:59:59.9999999).
    static constexpr int64_t MaxTicks = 3155378975999999999;

    int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    bool operator==(const DateTime&) const = default;
};

}  // namespace platform::nrbf
