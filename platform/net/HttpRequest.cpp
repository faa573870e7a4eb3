#include "platform/net/HttpRequest.h"

#include <stdexcept>
#include <thread>

#include "platform/net/internal/CurlGet.h"

namespace platform {

std::unique_ptr<HttpRequest> HttpRequest::Get(std::string url, const HttpSettings& settings) {
    return std::unique_ptr<HttpRequest>(new HttpRequest(std::move(url), settings));
}

HttpRequest::HttpRequest(std::string url, const HttpSettings& settings) : _url(std::move(url)) {
    _transfer = std::make_shared<internal::HttpTransfer>();
    _transfer->Work = engine::BackgroundWork::Begin(internal::AwaitLimit(settings));
    // The worker holds the transfer too, so that a dropped request never waits for it.
    std::thread([transfer = _transfer, url = _url, settings, counted = internal::RequestWorker()] {
        transfer->Response = internal::CurlGet(url, settings, transfer->Abort);
        transfer->Done.store(true, std::memory_order_release);
        transfer->Work.End();
    }).detach();
    engine::BackgroundWork::Settle();
}

HttpRequest::~HttpRequest() {
    // The worker sees the abort within its next progress check and ends on its own; an
    // unfinished name look-up inside it may take longer, off this thread.
    _transfer->Abort = true;
    _transfer->Work.End();
}

bool HttpRequest::IsDone() const {
    return _transfer->Done.load(std::memory_order_acquire);
}

const HttpResponse& HttpRequest::Response() const {
    if (!IsDone()) throw std::logic_error("HttpRequest::Response before the request is done: " + _url);
    return _transfer->Response;
}

}  // namespace platform
