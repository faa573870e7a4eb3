#include "platform/net/HttpClient.h"

#include <thread>

#include "engine/routine/TaskCompletionSource.h"
#include "engine/time/BackgroundWork.h"
#include "platform/net/internal/CurlGet.h"

namespace platform {

engine::Task<HttpResponse> HttpClient::Get(std::string url, const HttpSettings& settings) {
    engine::TaskCompletionSource<HttpResponse> completion;
    auto task = completion.GetTask();
    auto work = engine::BackgroundWork::Begin(internal::AwaitLimit(settings));
    // Nothing owns the worker: it ends within the time limit, and the completion source drops
    // its result when the engine has gone in the meantime.
    std::thread([completion, url = std::move(url), settings, work = std::move(work),
                 counted = internal::RequestWorker()]() mutable {
        const std::atomic<bool> never{false};
        completion.SetResult(internal::CurlGet(url, settings, never));
        work.End();
    }).detach();
    engine::BackgroundWork::Settle();
    return task;
}

}  // namespace platform
