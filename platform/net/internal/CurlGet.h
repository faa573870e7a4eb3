#pragma once

#include <atomic>
#include <chrono>
#include <string>

#include "engine/time/BackgroundWork.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpSettings.h"

namespace platform::internal {

// One blocking GET through libcurl, on a worker made with a RequestWorker; returns early with
// Aborted once `abort` is set.
HttpResponse CurlGet(const std::string& url, const HttpSettings& settings, const std::atomic<bool>& abort);

// A request's worker thread, counted from its start to its end. When the process ends, the
// requests still running are aborted and their workers waited for a moment (see
// AbortRunningRequests), so that none is left inside curl and its TLS library while the process
// tears both down. Made where the worker is started and moved into it, so that the count
// never misses a worker about to start. The first one made starts curl for the process, with
// that hook, on the sending thread: a worker must never be inside curl's start when the
// process ends.
class RequestWorker {
public:
    RequestWorker();
    RequestWorker(RequestWorker&& other) noexcept : _counted(other._counted) { other._counted = false; }
    ~RequestWorker();
    RequestWorker(const RequestWorker&) = delete;
    RequestWorker& operator=(const RequestWorker&) = delete;
    RequestWorker& operator=(RequestWorker&&) = delete;

private:
    bool _counted = true;
};

// Aborts every running request and waits at most `limit` for their workers to end; true when
// none is left. Requests started meanwhile abort at once. What the process's end calls.
bool AbortRunningRequests(std::chrono::milliseconds limit);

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
