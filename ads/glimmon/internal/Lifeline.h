#pragma once

#include <memory>
#include <utility>

namespace ads::internal {

// Handlers that an owner hangs on events of objects that may outlive it (a service's ads
// outlive a facade that is torn down first) do nothing once the owner is gone. Main thread.
class Lifeline {
public:
    Lifeline() = default;
    Lifeline(const Lifeline&) = delete;
    Lifeline& operator=(const Lifeline&) = delete;

    template <typename Handler>
    auto Guard(Handler handler) const {
        return [alive = std::weak_ptr<const bool>(_alive), handler = std::move(handler)](auto&&... args) {
            if (alive.lock()) handler(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace ads::internal
