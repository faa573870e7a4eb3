#include "kernel/hoardel/HoardelUtils.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/routine/TaskCompletionSource.h"
#include "engine/storage/Files.h"
#include "engine/storage/internal/FileIo.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace kernel {

std::size_t HoardelUtils::BufferCapacityFor(std::size_t streamSize) {
    // The serializer writes a little at a time, so the buffer doubles from its first size.
    std::size_t capacity = INITIAL_BUFFER_CAPACITY;
    while (capacity < streamSize) capacity *= 2;
    return capacity;
}

std::vector<std::uint8_t> HoardelUtils::Serialize(const platform::nrbf::ObjectMap& value) {
    platform::nrbf::WriteResult written = platform::nrbf::WriteObjectMap(value);
    if (!written) throw std::runtime_error(written.Error);
    std::vector<std::uint8_t> bytes = std::move(*written.Bytes);
    bytes.resize(BufferCapacityFor(bytes.size()), 0);
    return bytes;
}

platform::nrbf::ObjectMap HoardelUtils::Deserialize(std::span<const std::uint8_t> bytes) {
    platform::nrbf::ReadResult read = platform::nrbf::ReadObjectMap(bytes);
    if (!read) throw std::runtime_error(read.Error);
    return std::move(*read.Map);
}

std::string HoardelUtils::GetPersistentPath(std::string_view filename) {
    std::string path = engine::Engine::Current().Folders().PersistentDataPath().string();
    path += std::filesystem::path::preferred_separator;
    path += filename;
    path += ".hoardel";
    return path;
}

std::uintmax_t HoardelUtils::MaxFileBytes() {
    const int limit = engine::Engine::Current().GetSettings().GetInt("hoardel.maxFileBytes", 0);
    return limit > 0 ? static_cast<std::uintmax_t>(limit) : DEFAULT_MAX_FILE_BYTES;
}

std::vector<std::uint8_t> HoardelUtils::ReadFromDisk(const std::string& path, std::uintmax_t maxBytes) {
    if (!engine::Files::Exists(path)) return {};
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > maxBytes) {
        throw std::runtime_error("store file \"" + path + "\" holds " + std::to_string(size) +
                                 " bytes, more than the limit of " + std::to_string(maxBytes));
    }
    std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadAllBytes(path);
    if (!bytes) throw std::runtime_error("cannot read \"" + path + "\"");
    return std::move(*bytes);
}

engine::Task<std::vector<std::uint8_t>> HoardelUtils::ReadFromDiskAsync(const std::string& path,
                                                                        std::uintmax_t maxBytes) {
    engine::TaskCompletionSource<std::vector<std::uint8_t>> source;
    std::thread([source, path, maxBytes] {
        try {
            source.SetResult(ReadFromDisk(path, maxBytes));
        } catch (...) {
            source.SetException(std::current_exception());
        }
    }).detach();
    return source.GetTask();
}

std::string HoardelUtils::WriteToDisk(const std::string& path, std::span<const std::uint8_t> bytes) {
    // The engine's own atomic write, for its reason text: the store's failure line carries it.
    return engine::internal::WriteFileAtomically(path, std::as_bytes(bytes));
}

void HoardelUtils::RemoveStrayTempFiles(const std::string& path) {
    for (const std::string& name : engine::internal::RemoveStrayTempFiles(path))
        engine::Log::Info("Hoardel> Removed " + name + ", left by a save that did not finish.");
}

}  // namespace kernel
