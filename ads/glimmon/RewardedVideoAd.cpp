#include "ads/glimmon/RewardedVideoAd.h"

#include <utility>

#include "ads/glimmon/Glimmon.h"
#include "ads/glimmon/GlimmonUtility.h"

namespace ads {
namespace {

const FullScreenAdController::Traits& RewardedTraits() {
    static const FullScreenAdController::Traits traits{.Name = "Rewarded Video",
                                                       .ClassName = "RewardedVideoAd",
                                                       .GatedByNoAds = false,
                                                       .HidesBanner = true,
                                                       .ImpressionCountKey = "RewardedImpressionCount"};
    return traits;
}

}  // namespace

RewardedVideoAd::RewardedVideoAd() : FullScreenAdController(RewardedTraits()) {}

void RewardedVideoAd::Show(const std::optional<std::string>& adTag) {
    Show(nullptr, nullptr, adTag);
}

void RewardedVideoAd::Show(Callback onSuccess, Callback onFail, const std::optional<std::string>& adTag) {
    // Without a bound, enabled ad no close would ever come back to this caller.
    if (!Bound() || !Enabled()) {
        Refuse("is disabled");
        if (onFail) onFail();
        return FailedToShow().Raise();
    }
    // One show at a time: a second caller is told no at once, and the first keeps its answer.
    if (_showPending) {
        Refuse("is already showing");
        if (onFail) onFail();
        return;
    }
    _showPending = true;
    _onWatched = std::move(onSuccess);
    _onAborted = std::move(onFail);
    ServiceAd()->Show(adTag);
}

IAdFullScreen* RewardedVideoAd::ServiceAd() const {
    auto* service = Glimmon::Service();
    return service ? service->RewardedVideo() : nullptr;
}

void RewardedVideoAd::OnServiceFailedToShow() {
    // Taken out first, so a show started by the callback keeps its own pair.
    auto onAborted = std::exchange(_onAborted, nullptr);
    _onWatched = nullptr;
    _showPending = false;
    if (onAborted) onAborted();
    FailedToShow().Raise();
    ReloadAfterClose();
}

void RewardedVideoAd::OnServiceClosed(bool watched) {
    auto onWatched = std::exchange(_onWatched, nullptr);
    auto onAborted = std::exchange(_onAborted, nullptr);
    // A duplicate close finds no pair and pays no one.
    _showPending = false;
    if (watched) {
        if (onWatched) onWatched();
    } else if (onAborted) {
        onAborted();
    }
    RestoreBanner();
    Closed().Raise(watched);
    GlimmonUtility::SendAdAction(watched ? AdAction::Watched : AdAction::Aborted, Data());
    ReloadAfterClose();
}

void RewardedVideoAd::ReloadAfterClose() {
    auto config = Glimmon::Config();
    if (!config || !config->AutoLoadRewardedVideoAfterClose) return;
    Glimmon::Instance().Logger().Debug(
        "AutoLoadRewardedVideoAfterClose is enabled. Loading rewarded video automatically.");
    Load();
}

}  // namespace ads
