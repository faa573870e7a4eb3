#include "game/ui/screens/RewardedReadyListener.h"

#include <utility>

#include "game/ui/screens/IAdState.h"
#include "game/ui/screens/ScreenServices.h"

namespace game {

void RewardedReadyListener::Start(std::function<void(bool ready)> onChanged) {
    IAdState* ads = ScreenServices::Current().Ads;
    if (_listening || !ads) return;
    _subscription = ads->RewardedReadyStatusChanged().Subscribe(std::move(onChanged));
    _listening = true;
}

void RewardedReadyListener::Stop() {
    if (!_listening) return;
    if (IAdState* ads = ScreenServices::Current().Ads)
        ads->RewardedReadyStatusChanged().Unsubscribe(_subscription);
    _listening = false;
}

}  // namespace game
