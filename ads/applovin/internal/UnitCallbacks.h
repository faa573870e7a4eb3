#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "ads/applovin/internal/AdRecords.h"
#include "ads/applovin/internal/CallbackGuard.h"

namespace ads::applovin {

// The log name of one SDK callback of a unit: "[UNITINTERAD] " "On" "Interstitial" "Loaded" ": id".
inline std::string CallbackName(const char* tag, const char* stem, const char* event,
                                const std::string& adUnitId) {
    return std::string(tag) + "On" + stem + event + ": " + adUnitId;
}

// Wraps the handler of one SDK callback of a unit-level ad object: the callback's unit id is
// compared with the one the object gave its guard, on the SDK's thread (unless every callback of the format
// is the object's), and the handler runs on the main thread, in arrival order, while `guard` lives. No lock
// is held while the handler is queued.
template <typename TAd, typename Handler>
auto UnitCallback(TAd* ad, const CallbackGuard& guard, bool filtersByUnitId, Handler handler) {
    return [ad, handler, filtersByUnitId, token = guard.Get()](const std::string& adUnitId,
                                                               const auto&... args) {
        {
            // Let go before the main-thread queue is asked: the main thread may be ending the
            // owner from inside a queued action, holding the queue while it waits for this lock.
            std::lock_guard lock(token->Mutex);
            if (!token->Alive || (filtersByUnitId && adUnitId != token->AdUnitId)) return;
        }
        OnMainThread([ad, handler, token, args...] {
            if (token->Alive) std::invoke(handler, ad, args...);
        });
    };
}

}  // namespace ads::applovin
