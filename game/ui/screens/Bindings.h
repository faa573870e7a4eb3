#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/screens/ScreenServices.h"
#include "kernel/toolkit/Subject.h"

namespace game {

// What one Bind connected, so that Unbind disconnects exactly that. Subjects and plain events
// must outlive the binding (models and services outlive every showing); an event of a
// component is released only while that component still exists, since a scene's teardown may
// take the widget before the view-model.
class Bindings {
public:
    Bindings() = default;
    Bindings(const Bindings&) = delete;
    Bindings& operator=(const Bindings&) = delete;
    ~Bindings() { Clear(); }

    template <typename T>
    void Subscribe(kernel::Subject<T>& subject, typename kernel::Subject<T>::SubscriptionCallback callback) {
        kernel::Subscription subscription = subject.Subscribe(std::move(callback));
        _releases.push_back([&subject, subscription] { subject.Unsubscribe(subscription); });
    }

    template <typename... Args>
    void Subscribe(engine::Event<Args...>& event, typename engine::Event<Args...>::Callback callback) {
        engine::Subscription subscription = event.Subscribe(std::move(callback));
        _releases.push_back([&event, subscription] { event.Unsubscribe(subscription); });
    }

    // An event that a component owns.
    template <typename... Args>
    void Subscribe(engine::Component& owner, engine::Event<Args...>& event,
                   typename engine::Event<Args...>::Callback callback) {
        engine::Subscription subscription = event.Subscribe(std::move(callback));
        engine::Ref<engine::Component> alive(&owner);
        _releases.push_back([alive, &event, subscription] {
            if (alive) event.Unsubscribe(subscription);
        });
    }

    // Every press of a screen's button clicks, then runs its action.
    void OnClick(engine::ui::Button& button, std::function<void()> callback) {
        Subscribe(button, button.OnClick, [callback = std::move(callback)] {
            ScreenServices::PlayButtonClickSound();
            callback();
        });
    }

    void Clear() {
        auto releases = std::exchange(_releases, {});
        for (auto& release : releases) release();
    }

    bool Empty() const { return _releases.empty(); }

private:
    std::vector<std::function<void()>> _releases;
};

}  // namespace game
