#include "sdk/review/ReviewManager.h"

#include "engine/core/Engine.h"
#include "engine/routine/TaskCompletionSource.h"
#include "engine/storage/Settings.h"
#include "sdk/eventlog/EventLog.h"

namespace sdk {
namespace {

std::string Setting(const char* key) {
    return engine::Engine::Current().GetSettings().GetString(key);
}

}  // namespace

engine::Task<ReviewFlowRequest> ReviewManager::RequestReviewFlow() {
    static int flows = 0;
    ReviewFlowRequest request{.Error = Setting("sdk.review.requestError")};
    if (request.Error.empty()) request.Info = ReviewInfo{"flow-" + std::to_string(++flows)};
    EventLog::Current().Append("review", "requestReviewFlow", {{"error", request.Error}});
    engine::TaskCompletionSource<ReviewFlowRequest> answer;
    answer.SetResult(std::move(request));
    return answer.GetTask();
}

engine::Task<std::string> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    const std::string error = Setting("sdk.review.launchError");
    EventLog::Current().Append("review", "launchReviewFlow", {{"flow", info.FlowId}, {"error", error}});
    engine::TaskCompletionSource<std::string> answer;
    answer.SetResult(error);
    return answer.GetTask();
}

}  // namespace sdk
