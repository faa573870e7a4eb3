#pragma once

#include <atomic>
#include <string>

#include "engine/time/BackgroundWork.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpSettings.h"

namespace platform::internal {

// One blocking GET through libcurl; returns early with Aborted once `abort` is set.
HttpResponse CurlGet(const std::string& url, const HttpSettings& settings, const std::atomic<bool>& abort);

// How long a repeatable run waits for a request's answer where it is sent.
engine::BackgroundWork::Duration AwaitLimit(const HttpSettings& settings);

// A request's worker and what it hands back: the worker writes Response, then sets Done.
// Shared by the worker and the request's owner, so that either may go first.
struct HttpTransfer {
    std::atomic<bool> Abort{false};
    std::atomic<bool> Done{false};
    HttpResponse Response;
    // Ended by the worker when the answer is there, or by the owner when it drops the request.
    engine::BackgroundWork::Token Work;
};

}  // namespace platform::internal
