#include "kernel/hoardel/HoardelPersistentPath.h"

#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "kernel/hoardel/HoardelUtils.h"

namespace kernel {

HoardelPersistentPath::HoardelPersistentPath(std::string id, HoardelErrorHandler onError, bool autoSave)
    : Hoardel(std::move(id), std::move(onError), autoSave), _path(HoardelUtils::GetPersistentPath(Id())) {}

void HoardelPersistentPath::Save() {
    const std::vector<std::uint8_t> blob = ToEncryptedBytes(StoredValues());
    if (blob.empty()) return;
    // Atomic (temp file, fsync, rename): a crash mid-save keeps the previous store whole.
    if (!engine::Files::WriteAllBytes(_path, blob))
        engine::Log::Info("HoardelPersistentPath.Save() operation raised an error. cannot write \"" + _path +
                          "\"");
}

}  // namespace kernel
