#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Subscription.h"

namespace engine {

// A main-thread event. Raising walks the subscriber list as it was when the raise began, so
// callbacks may subscribe or unsubscribe (themselves or others) while it runs; one that is
// removed mid-raise is not called after its removal.
template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Subscription Subscribe(Callback callback) {
        auto entry = std::make_shared<Entry>(Entry{Subscription::Next().Id, std::move(callback), true});
        _entries.push_back(entry);
        return Subscription{entry->Id};
    }

    // Returns whether the subscription was still there.
    bool Unsubscribe(Subscription subscription) {
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [&](const auto& entry) { return entry->Id == subscription.Id; });
        if (it == _entries.end()) return false;
        (*it)->Live = false;
        _entries.erase(it);
        return true;
    }

    void Raise(Args... args) const {
        auto snapshot = _entries;
        for (const auto& entry : snapshot)
            if (entry->Live) entry->Invoke(args...);
    }

    void Clear() {
        for (auto& entry : _entries) entry->Live = false;
        _entries.clear();
    }

    std::size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        std::uint64_t Id;
        Callback Invoke;
        bool Live;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace engine
