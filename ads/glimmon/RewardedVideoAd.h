#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ads/glimmon/FullScreenAdController.h"

namespace ads {

// The facade's rewarded-video controller (Glimmon::RewardedVideo()). It has no cap and ignores
// the no-ads switch. A show carries a grant and a dismiss callback; one pair waits at a time
// and is consumed by the next close or failed show of that show.
class RewardedVideoAd : public FullScreenAdController {
public:
    using Callback = std::function<void()>;

    RewardedVideoAd();

    // The same as a show with no callbacks.
    void Show(const std::optional<std::string>& adTag) override;
    // onSuccess runs when the ad closes watched, onFail when it closes unwatched or fails. While
    // a show is under way (asked and not yet closed or failed) another is refused: its onFail
    // runs at once and the first keeps its pair. When nothing can serve the show (the
    // controller disabled or unbound), onFail and FailedToShow come at once.
    void Show(Callback onSuccess, Callback onFail, const std::optional<std::string>& adTag);

protected:
    IAdFullScreen* ServiceAd() const override;
    void OnServiceFailedToShow() override;
    void OnServiceClosed(bool watched) override;

private:
    void ReloadAfterClose();

    Callback _onWatched;
    Callback _onAborted;
    bool _showPending = false;
};

}  // namespace ads
