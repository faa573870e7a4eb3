#include "ads/glimmon/internal/DummyAd.h"

#include "ads/glimmon/DummyMediationService.h"
#include "kernel/toolkit/InternetConnectionManager.h"
#include "kernel/toolkit/RealtimeDelay.h"
#include "kernel/toolkit/RoutineExtensions.h"

namespace ads::internal {

template <typename TInterface>
const DummyMediationServiceConfig& DummyAd<TInterface>::Config() {
    return *DummyMediationService::Instance().Config();
}

template <typename TInterface>
const kernel::ILog& DummyAd<TInterface>::Log() {
    return DummyMediationService::Instance().Logger();
}

template <typename TInterface>
bool DummyAd<TInterface>::Offline() {
    return kernel::InternetConnectionManager::NetworkReachability() ==
           platform::net::Reachability::NotReachable;
}

template <typename TInterface>
void DummyAd<TInterface>::StartLoad() {
    _records.BeginLoad(_loadTraits.Format);
    const std::int32_t delay = Config().*_loadTraits.LoadDelay;
    if (delay <= 0) return EndLoad();
    // An earlier load still waiting ends on its own, with its own outcome.
    kernel::RoutineExtensions::Start(LoadAfter(delay));
}

template <typename TInterface>
engine::Routine DummyAd<TInterface>::LoadAfter(std::int32_t seconds) {
    // False when the process is quitting.
    const bool elapsed = co_await kernel::RealtimeDelay::Wait(seconds);
    if (elapsed) EndLoad();
}

template <typename TInterface>
void DummyAd<TInterface>::EndLoad() {
    _records.EndLoad();
    if (Config().*_loadTraits.LoadSuccessfully) {
        Log().Info(_loadTraits.LoadedLine);
        _isLoaded = true;
        _isLoading = false;
        this->Loaded().Raise();
        if (_records.Data) this->AdDataObtained().Raise(_records.Data);
        this->LoadedStatusChanged().Raise();
    } else {
        Log().Error(_loadTraits.LoadFailedLine);
        _isLoaded = false;
        _isLoading = false;
        this->FailedToLoad().Raise();
    }
}

template class DummyAd<IAdFullScreen>;
template class DummyAd<IAdPartialScreen>;

}  // namespace ads::internal
