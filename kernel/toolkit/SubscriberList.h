#pragma once

#include "kernel/toolkit/Subscription.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace kernel {

// The registrations of an event or observable value. The list itself is immutable and replaced by
// compare-and-swap, so registrations made on several threads never lose one another, and a
// notification keeps walking the list it took however the registrations change meanwhile.
template <typename Callback>
class SubscriberList {
public:
    struct Entry {
        Subscription Handle;
        std::shared_ptr<const Callback> Invoke;  // shared, so that replacing the list copies no callback
    };
    using List = std::vector<Entry>;
    using Snapshot = std::shared_ptr<const List>;

    SubscriberList() = default;
    SubscriberList(const SubscriberList&) = delete;
    SubscriberList& operator=(const SubscriberList&) = delete;

    Subscription Add(Callback callback) {
        Entry entry{Subscription::Next(), std::make_shared<const Callback>(std::move(callback))};
        Update([&](List& list) {
            list.push_back(entry);
            return true;
        });
        return entry.Handle;
    }

    // Returns whether the registration was still there.
    bool Remove(Subscription subscription) {
        if (!subscription) return false;
        return Update([&](List& list) {
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const Entry& entry) { return entry.Handle == subscription; });
            if (it == list.end()) return false;
            list.erase(it);
            return true;
        });
    }

    Snapshot Take() const { return _list.load(std::memory_order_acquire); }

private:
    // Builds the new list from the one read and swaps it in only if that is still the current one.
    // `change` returns false when there is nothing to change.
    template <typename Change>
    bool Update(Change change) {
        Snapshot current = _list.load(std::memory_order_acquire);
        for (;;) {
            auto next = std::make_shared<List>(current ? *current : List{});
            if (!change(*next)) return false;
            if (_list.compare_exchange_weak(current, Snapshot(std::move(next)), std::memory_order_acq_rel,
                                            std::memory_order_acquire))
                return true;
        }
    }

    std::atomic<Snapshot> _list{};
};

}  // namespace kernel
