#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

// What Subscribe returns and Unsubscribe takes: callbacks cannot be compared, so a registration
// is named by this handle. Ids are unique across the process, so a handle given to the wrong
// event removes nothing.
struct Subscription {
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    friend bool operator==(Subscription, Subscription) = default;

    static Subscription Next() {
        static std::atomic<std::uint64_t> last{0};
        return Subscription{last.fetch_add(1, std::memory_order_relaxed) + 1};
    }
};

}  // namespace engine
