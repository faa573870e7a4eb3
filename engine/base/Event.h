#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Subscription.h"

namespace engine {

// A main-thread event. Raising walks the subscriber list as it was when the raise began, so
// callbacks may subscribe or unsubscribe (themselves or others) while it runs; one that is
// removed mid-raise is not called after its removal. A subscriber that throws does not keep the
// ones after it from being called.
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

    // Calls every subscriber, then throws what one of them threw (one throw as it was, several
    // as one error naming them all).
    void Raise(Args... args) const {
        std::vector<std::exception_ptr> thrown;
        RaiseEach([&](std::exception_ptr error) { thrown.push_back(std::move(error)); }, args...);
        if (thrown.size() == 1) std::rethrow_exception(thrown.front());
        if (thrown.size() > 1) throw std::runtime_error(Describe(thrown));
    }

    // Calls every subscriber and hands each throw to `onThrow` (a std::exception_ptr).
    template <typename OnThrow>
    void RaiseEach(OnThrow&& onThrow, Args... args) const {
        auto snapshot = _entries;
        for (const auto& entry : snapshot) {
            if (!entry->Live) continue;
            try {
                entry->Invoke(args...);
            } catch (...) {
                onThrow(std::current_exception());
            }
        }
    }

    // What an exception a subscriber threw says.
    static std::string What(const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& exception) {
            return exception.what();
        } catch (...) {
            return "an exception of unknown type";
        }
    }

    void Clear() {
        for (auto& entry : _entries) entry->Live = false;
        _entries.clear();
    }

    std::size_t Count() const { return _entries.size(); }

private:
    static std::string Describe(const std::vector<std::exception_ptr>& thrown) {
        std::string text = std::to_string(thrown.size()) + " subscribers threw: ";
        for (std::size_t i = 0; i < thrown.size(); ++i) text += (i ? "; " : "") + What(thrown[i]);
        return text;
    }

    struct Entry {
        std::uint64_t Id;
        Callback Invoke;
        bool Live;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace engine
