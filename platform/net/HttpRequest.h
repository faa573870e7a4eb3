#pragma once

#include <memory>
#include <string>

#include "platform/net/HttpResponse.h"
#include "platform/net/HttpSettings.h"

namespace platform {

namespace internal {
struct HttpTransfer;
}

// A GET running on a worker thread, polled by its owner (once per frame, say) until IsDone.
// Dropping the object aborts a request that is still running; its worker ends on its own.
class HttpRequest {
public:
    // Starts at once.
    static std::unique_ptr<HttpRequest> Get(std::string url, const HttpSettings& settings = {});

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return _url; }
    bool IsDone() const;
    // Throws std::logic_error before IsDone.
    const HttpResponse& Response() const;

private:
    HttpRequest(std::string url, const HttpSettings& settings);

    std::string _url;
    std::shared_ptr<internal::HttpTransfer> _transfer;
};

}  // namespace platform
