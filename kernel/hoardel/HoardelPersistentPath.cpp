#include "kernel/hoardel/HoardelPersistentPath.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/internal/FileIo.h"
#include "kernel/hoardel/HoardelUtils.h"

#include <exception>

namespace kernel {

HoardelPersistentPath::HoardelPersistentPath(std::string id, HoardelErrorHandler onError, bool autoSave)
    : Hoardel(std::move(id), std::move(onError), autoSave), _path(HoardelUtils::GetPersistentPath(Id())) {}

std::vector<std::uint8_t> HoardelPersistentPath::ReadOrMoveAside(std::uintmax_t maxBytes,
                                                                 std::string& failure) const {
    try {
        return HoardelUtils::ReadFromDisk(_path, maxBytes);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    std::string why;
    if (auto aside = engine::internal::MoveAside(_path, why))
        failure += "; moved aside to \"" + aside->string() + "\"";
    else
        failure += "; could not move it aside (" + why + ")";
    return {};
}

void HoardelPersistentPath::Save() {
    const std::vector<std::uint8_t> blob = ToEncryptedBytes(StoredValues());
    if (blob.empty()) return;
    // Atomic (temp file, fsync, rename): a crash mid-save keeps the previous store whole.
    const std::string failure = HoardelUtils::WriteToDisk(_path, blob);
    if (!failure.empty())
        engine::Log::Info("HoardelPersistentPath.Save() operation raised an error. " + failure);
    if (engine::Engine::HasCurrent()) engine::Engine::Current().NoteStoreSaved(_path, failure.empty());
}

}  // namespace kernel
