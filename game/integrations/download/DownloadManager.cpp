#include "game/integrations/download/DownloadManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "game/flow/AppSettings.h"

namespace game {
namespace {

bool HasFullAddress(const std::string& bucket) {
    return bucket.rfind("gs://", 0) == 0 || bucket.rfind("http://", 0) == 0 ||
           bucket.rfind("https://", 0) == 0;
}

}  // namespace

void DownloadManager::OnWake() {
    persistentDataPath = engine::Engine::Current().Folders().PersistentDataPath().string();
    storage = &sdk::FirebaseStorage::DefaultInstance();
    storage->LogLevel = logLevel;
    isFirebaseInitialized = true;
}

std::string DownloadManager::PathToPersistentDataPathUriString(const std::string& filename) const {
    if (filename.rfind(UriFileScheme, 0) == 0) return filename;
    return std::string(UriFileScheme) + persistentDataPath + "/" + filename;
}

sdk::StorageReference DownloadManager::GetStorageReference() const {
    const std::string& bucket = AppSettings::FirebaseStorageBucketAndroid;
    if (HasFullAddress(bucket)) {
        // The instance of "<scheme>://<host>", then the reference for the whole address.
        const auto scheme = bucket.find("://");
        const auto hostEnd = bucket.find('/', scheme + 3);
        const std::string root = bucket.substr(0, hostEnd);
        return sdk::FirebaseStorage::GetInstance(root).GetReferenceFromUrl(bucket);
    }
    return storage->GetReference(bucket);
}

void DownloadManager::DownloadFile(const std::string& filename, DownloadCallback downloadCallBack) {
    DownloadList.push_back(filename);
    StartRoutine(Download(filename, std::move(downloadCallBack)));
}

engine::Routine DownloadManager::Download(std::string filename, DownloadCallback downloadCallBack) {
    const sdk::StorageReference reference = GetStorageReference().Child(filename);
    const std::string local = PathToPersistentDataPathUriString(filename);
    engine::Log::Info("Downloading " + reference.Path() + " to " + local + "...");

    engine::Ref<DownloadManager> self(this);
    auto progress = [self](const sdk::StorageReference& file, std::int64_t transferred, std::int64_t total) {
        if (self && self->operationInProgress)
            engine::Log::Info("Downloading " + file.Name() + ": " + std::to_string(transferred) + " out of " +
                              std::to_string(total));
    };
    auto task = reference.GetFileAsync(local, progress, cancellationTokenSource.Token());
    previousTask = task;
    operationInProgress = true;
    while (!task->IsCompleted()) co_await engine::NextFrame();
    operationInProgress = false;
    cancellationTokenSource = sdk::CancellationTokenSource();
    if (task->IsFaulted()) LogError(*task->Exception());

    auto listed = std::find(DownloadList.begin(), DownloadList.end(), filename);
    if (listed != DownloadList.end()) DownloadList.erase(listed);
    if (downloadCallBack) downloadCallBack(!task->IsFaulted() && !task->IsCanceled());
}

void DownloadManager::LogError(const sdk::StorageException& error) {
    engine::Log::Error("Error Code: " + std::to_string(static_cast<int>(error.ErrorCode)));
    engine::Log::Error("HTTP Result Code: " + std::to_string(error.HttpResultCode));
    engine::Log::Error(std::string("Recoverable: ") + (error.IsRecoverableException ? "True" : "False"));
    engine::Log::Error(error.ToString());
}

}  // namespace game
