#include "sdk/firebase/StorageTransfers.h"

#include <span>

#include "engine/core/Engine.h"
#include "engine/storage/Files.h"

namespace sdk {
namespace {

constexpr const char* FILE_SCHEME = "file://";
constexpr std::size_t DEFAULT_MAX_BYTES = 32u << 20;

StorageException FromResponse(const platform::HttpResponse& response) {
    StorageException error;
    error.HttpResultCode = response.Status;
    error.Message = response.Message;
    switch (response.Error) {
        case platform::HttpError::Status:
            if (response.Status == 404)
                error.ErrorCode = StorageErrorCode::ObjectNotFound;
            else if (response.Status == 401)
                error.ErrorCode = StorageErrorCode::NotAuthenticated;
            else if (response.Status == 403)
                error.ErrorCode = StorageErrorCode::NotAuthorized;
            error.IsRecoverableException = response.Status >= 500 || response.Status == 429;
            break;
        case platform::HttpError::Timeout:
        case platform::HttpError::Connect:
        case platform::HttpError::Resolve:
        case platform::HttpError::Network:
            error.ErrorCode = StorageErrorCode::RetryLimitExceeded;
            error.IsRecoverableException = true;
            break;
        default:
            break;
    }
    return error;
}

}  // namespace

StorageTransfers::StorageTransfers(engine::Engine& engine)
    : _engine(engine), _http(platform::HttpSettings::From(engine.GetSettings())) {
    const engine::Settings& settings = engine.GetSettings();
    const int maxBytes =
        settings.GetInt("sdk.firebase.storage.maxBytes", static_cast<int>(DEFAULT_MAX_BYTES));
    _http.MaxBodyBytes = maxBytes > 0 ? static_cast<std::size_t>(maxBytes) : DEFAULT_MAX_BYTES;
    _gsBaseUrl = settings.GetString("sdk.firebase.storage.gsBaseUrl", "https://storage.invalid");
    _defaultBucket = settings.GetString("sdk.firebase.storage.defaultBucket", "gs://default-bucket");
}

// Dropping a request aborts it; its worker ends on its own.
StorageTransfers::~StorageTransfers() = default;

StorageTransfers& StorageTransfers::Current() {
    return engine::Engine::Current().System<StorageTransfers>();
}

FirebaseStorage& StorageTransfers::Instance(const std::string& url) {
    std::string key = url;
    while (!key.empty() && key.back() == '/') key.pop_back();
    auto found = _instances.find(key);
    if (found != _instances.end()) return *found->second;
    std::string root = key;
    if (key.rfind("gs://", 0) == 0) root = _gsBaseUrl + "/" + key.substr(5);
    auto made = std::unique_ptr<FirebaseStorage>(new FirebaseStorage(key, root));
    return *_instances.emplace(key, std::move(made)).first->second;
}

FirebaseStorage& StorageTransfers::DefaultInstance() {
    return Instance(_defaultBucket);
}

std::shared_ptr<StorageTask> StorageTransfers::Start(const StorageReference& reference,
                                                     const std::string& localUri,
                                                     StorageReference::ProgressHandler progress,
                                                     CancellationToken token) {
    auto task = std::make_shared<StorageTask>();
    if (localUri.rfind(FILE_SCHEME, 0) != 0 || localUri.size() == std::string_view(FILE_SCHEME).size()) {
        task->_completed = true;
        task->_error =
            StorageException{StorageErrorCode::Unknown, 0, false, "Not a local file URI: " + localUri};
        return task;
    }
    Transfer transfer{
        reference,        localUri.substr(std::string_view(FILE_SCHEME).size()),      std::move(progress),
        std::move(token), platform::HttpRequest::Get(reference.DownloadUrl(), _http), task};
    _active.push_back(std::move(transfer));
    return task;
}

void StorageTransfers::OnFrame() {
    // A handler may start another transfer; those wait for the next frame.
    std::vector<Transfer> active = std::move(_active);
    _active.clear();
    std::vector<Transfer> running;
    for (auto& transfer : active) {
        if (transfer.Token.IsCancellationRequested()) {
            transfer.Request.reset();
            transfer.Task->_completed = transfer.Task->_canceled = true;
            transfer.Task->_error =
                StorageException{StorageErrorCode::Cancelled, 0, false, "The operation was cancelled."};
        } else if (transfer.Request->IsDone()) {
            Finish(transfer);
        } else {
            running.push_back(std::move(transfer));
        }
    }
    for (auto& started : _active) running.push_back(std::move(started));
    _active = std::move(running);
}

void StorageTransfers::Finish(Transfer& transfer) {
    const platform::HttpResponse& response = transfer.Request->Response();
    StorageTask& task = *transfer.Task;
    if (!response.Ok()) {
        task._error = FromResponse(response);
    } else if (response.Body.empty()) {
        // No file the game downloads is empty: an empty answer is a fault on the way, and
        // writing it would replace a good copy with nothing.
        task._error = StorageException{StorageErrorCode::Unknown, response.Status, true,
                                       "Empty answer from " + transfer.Reference.DownloadUrl() + "; " +
                                           transfer.LocalPath + " not written"};
    } else {
        const auto size = static_cast<std::int64_t>(response.Body.size());
        if (transfer.Progress) transfer.Progress(transfer.Reference, size, size);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.Body.data());
        if (!engine::Files::WriteAllBytes(transfer.LocalPath, std::span(bytes, response.Body.size())))
            task._error = StorageException{StorageErrorCode::Unknown, response.Status, false,
                                           "Cannot write " + transfer.LocalPath};
    }
    task._completed = true;
    transfer.Request.reset();
}

}  // namespace sdk
