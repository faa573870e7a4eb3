#include "kernel/module/internal/ManagerSources.h"

#include <utility>

#include "kernel/toolkit/InternetConnectionManager.h"
#include "kernel/toolkit/TimeoutManager.h"

namespace kernel::internal {
namespace {

bool Reachable(platform::net::Reachability value) {
    return value != platform::net::Reachability::NotReachable;
}

// Listener ids of this adapter, apart from every other listener of the manager.
const char ownerTag = 0;

}  // namespace

bool InternetConnectionSource::IsReachable() {
    return Reachable(InternetConnectionManager::NetworkReachability());
}

Subscription InternetConnectionSource::SubscribeReachabilityChanged(Listener listener) {
    if (!listener) return {};
    return InternetConnectionManager::NetworkReachabilityChanged().Subscribe(
        [listener = std::move(listener)](platform::net::Reachability value) { listener(Reachable(value)); });
}

void InternetConnectionSource::UnsubscribeReachabilityChanged(Subscription subscription) {
    InternetConnectionManager::NetworkReachabilityChanged().Unsubscribe(subscription);
}

Subscription TimeoutManagerSource::StartListeningForTimeout(const std::string& context, Listener listener) {
    auto* manager = TimeoutManager::Instance();
    if (!manager || !listener) return {};
    const Subscription subscription = Subscription::Next();
    manager->StartListeningForTimeout(context, CallbackId{&ownerTag, subscription.Id}, std::move(listener));
    return subscription;
}

void TimeoutManagerSource::StopListeningForTimeout(const std::string& context, Subscription subscription) {
    if (auto* manager = TimeoutManager::Instance())
        manager->StopListeningForTimeout(context, CallbackId{&ownerTag, subscription.Id});
}

}  // namespace kernel::internal
