#include "platform/net/HttpRequest.h"

#include <stdexcept>
#include <thread>

#include "engine/time/BackgroundWork.h"
#include "platform/net/internal/CurlGet.h"

namespace platform {

namespace internal {
// The worker, kept with the transfer so that the request's destructor can wait for it.
struct PolledTransfer : HttpTransfer {
    std::thread Worker;
};
}  // namespace internal

std::unique_ptr<HttpRequest> HttpRequest::Get(std::string url, const HttpSettings& settings) {
    return std::unique_ptr<HttpRequest>(new HttpRequest(std::move(url), settings));
}

HttpRequest::HttpRequest(std::string url, const HttpSettings& settings) : _url(std::move(url)) {
    auto transfer = std::make_shared<internal::PolledTransfer>();
    transfer->Worker = std::thread(
        [transfer = transfer.get(), url = _url, settings, work = engine::BackgroundWork::Begin()]() mutable {
            transfer->Response = internal::CurlGet(url, settings, transfer->Abort);
            transfer->Done.store(true, std::memory_order_release);
            work.End();
        });
    _transfer = std::move(transfer);
    engine::BackgroundWork::Settle();
}

HttpRequest::~HttpRequest() {
    auto& transfer = static_cast<internal::PolledTransfer&>(*_transfer);
    transfer.Abort = true;
    if (transfer.Worker.joinable()) transfer.Worker.join();
}

bool HttpRequest::IsDone() const {
    return _transfer->Done.load(std::memory_order_acquire);
}

const HttpResponse& HttpRequest::Response() const {
    if (!IsDone()) throw std::logic_error("HttpRequest::Response before the request is done: " + _url);
    return _transfer->Response;
}

}  // namespace platform
