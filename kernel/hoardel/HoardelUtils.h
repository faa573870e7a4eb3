#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routine/Task.h"
#include "platform/nrbf/ObjectMap.h"

namespace kernel {

// The store's serialization and file helpers.
class HoardelUtils {
public:
    HoardelUtils() = delete;

    // Where a stream's buffer starts and how it grows: the zero tail of a plaintext fills the
    // buffer up to its capacity.
    static constexpr std::size_t INITIAL_BUFFER_CAPACITY = 256;

    // The MS-NRBF stream of the map followed by zeros up to the buffer's capacity. Throws
    // std::runtime_error when the map cannot be written.
    static std::vector<std::uint8_t> Serialize(const platform::nrbf::ObjectMap& value);
    // The map read from the stream at the start of the bytes; what follows its end record is
    // ignored. Throws std::runtime_error when the bytes hold no such map.
    static platform::nrbf::ObjectMap Deserialize(std::span<const std::uint8_t> bytes);

    // The capacity a growing buffer reaches when a stream of that many bytes is written to it.
    static std::size_t BufferCapacityFor(std::size_t streamSize);

    // "{folder}{separator}{filename}.hoardel" in the persistent data folder.
    static std::string GetPersistentPath(std::string_view filename);

    // The file's bytes; none when it does not exist. Throws std::runtime_error when an existing
    // file cannot be read.
    static std::vector<std::uint8_t> ReadFromDisk(const std::string& path);
    // The same, read on a worker thread. Create it on the main thread.
    static engine::Task<std::vector<std::uint8_t>> ReadFromDiskAsync(const std::string& path);

    // Adds the value only when the key is absent.
    template <typename Table, typename Key, typename Value>
    static void AddOrCreate(Table& table, Key&& key, Value&& value) {
        table.try_emplace(std::forward<Key>(key), std::forward<Value>(value));
    }
};

}  // namespace kernel
