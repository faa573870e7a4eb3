#include "platform/net/internal/CurlGet.h"

#include <curl/curl.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace platform::internal {
namespace {

// How long the process's end waits for the requests it aborts: curl looks at the abort at
// least once a second.
constexpr std::chrono::milliseconds EXIT_WAIT{2000};

struct Workers {
    std::mutex Mutex;
    std::condition_variable Ended;
    int Running = 0;
    std::atomic<bool> Aborting{false};
};

// Never destroyed: workers end after static destruction has begun.
Workers& RunningWorkers() {
    static Workers& workers = *new Workers;
    return workers;
}

struct Sink {
    std::string* Body;
    std::size_t MaxBytes;
    bool Overflowed = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    if (sink.Body->size() + bytes > sink.MaxBytes) {
        sink.Overflowed = true;
        return 0;  // makes curl stop with a write error
    }
    sink.Body->append(data, bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() || RunningWorkers().Aborting.load() ? 1 : 0;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

HttpError Classify(CURLcode code) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpError::InvalidUrl;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpError::Resolve;
        case CURLE_COULDNT_CONNECT:
            return HttpError::Connect;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
            return HttpError::Tls;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpError::BodyTooLarge;
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpError::TooManyRedirects;
        case CURLE_ABORTED_BY_CALLBACK:
            return HttpError::Aborted;
        default:
            return HttpError::Network;
    }
}

// Of a limit already made effective (above 0, at most a day).
long Milliseconds(double seconds) {
    return static_cast<long>(seconds * 1000.0 + 0.5);
}

void StartCurl() {
    // The global state lives for the process. Its end aborts what still runs before the TLS
    // library's own clean-up, which was registered first (by curl's start, or earlier) and so
    // runs after.
    static std::once_flag init;
    std::call_once(init, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        std::atexit([] { AbortRunningRequests(EXIT_WAIT); });
    });
}

}  // namespace

RequestWorker::RequestWorker() {
    StartCurl();
    Workers& workers = RunningWorkers();
    std::lock_guard lock(workers.Mutex);
    ++workers.Running;
}

RequestWorker::~RequestWorker() {
    if (!_counted) return;
    Workers& workers = RunningWorkers();
    std::lock_guard lock(workers.Mutex);
    --workers.Running;
    workers.Ended.notify_all();
}

bool AbortRunningRequests(std::chrono::milliseconds limit) {
    Workers& workers = RunningWorkers();
    workers.Aborting = true;
    std::unique_lock lock(workers.Mutex);
    const bool ended = workers.Ended.wait_for(lock, limit, [&] { return workers.Running == 0; });
    workers.Aborting = false;
    return ended;
}

engine::BackgroundWork::Duration AwaitLimit(const HttpSettings& settings) {
    return std::chrono::duration_cast<engine::BackgroundWork::Duration>(
        std::chrono::duration<double>(settings.EffectiveAwaitSeconds()));
}

HttpResponse CurlGet(const std::string& url, const HttpSettings& settings, const std::atomic<bool>& abort) {
    if (RunningWorkers().Aborting) {
        HttpResponse aborted;
        aborted.Error = HttpError::Aborted;
        aborted.Message = "aborted: " + url;
        return aborted;
    }

    HttpResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.Error = HttpError::Network;
        response.Message = "could not start a request for " + url;
        return response;
    }
    Sink sink{&response.Body, settings.MaxBodyBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    // Only the web: no file:, no other scheme reachable through a redirect either.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, static_cast<long>(settings.MaxRedirects));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.CaFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, settings.CaFile.c_str());
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, Milliseconds(settings.EffectiveTimeoutSeconds()));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                     Milliseconds(settings.EffectiveConnectTimeoutSeconds()));
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.MaxBodyBytes));
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // signals would reach the whole process
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &abort);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.Status);
    if (code != CURLE_OK) {
        response.Error = sink.Overflowed ? HttpError::BodyTooLarge : Classify(code);
        response.Body.clear();
        switch (response.Error) {
            case HttpError::BodyTooLarge:
                response.Message =
                    "body larger than " + std::to_string(settings.MaxBodyBytes) + " bytes from " + url;
                break;
            case HttpError::Timeout:
                response.Message =
                    "timed out after " + Seconds(settings.EffectiveTimeoutSeconds()) + " s: " + url;
                break;
            case HttpError::Aborted:
                response.Message = "aborted: " + url;
                break;
            default:
                response.Message =
                    std::string(errorText[0] ? errorText : curl_easy_strerror(code)) + ": " + url;
        }
        return response;
    }
    if (response.Status >= 400) {
        response.Error = HttpError::Status;
        response.Message = "HTTP " + std::to_string(response.Status) + " from " + url;
    }
    return response;
}

}  // namespace platform::internal
