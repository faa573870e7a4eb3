#pragma once

#include <optional>
#include <string>

#include "engine/routine/Task.h"

namespace sdk {

// What a granted review request hands to the launch step.
struct ReviewInfo {
    std::string FlowId;
};

// The answer of the request step: the error code's name ("" for none) or the review info.
struct ReviewFlowRequest {
    std::string Error;
    std::optional<ReviewInfo> Info;
};

// The stand-in for the app store's in-app review: a request step and a launch step, each
// answered at the next frame at the earliest. Their errors come from the settings
// "sdk.review.requestError" and "sdk.review.launchError" (an error code's name, "" for none);
// each step is a line of the event log (sdk "review": kinds "requestReviewFlow" and
// "launchReviewFlow"). Nothing is shown. Main thread.
class ReviewManager {
public:
    engine::Task<ReviewFlowRequest> RequestReviewFlow();
    // The launch's error code's name, "" when the flow ran.
    engine::Task<std::string> LaunchReviewFlow(const ReviewInfo& info);
};

}  // namespace sdk
