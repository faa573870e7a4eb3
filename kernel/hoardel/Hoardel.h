#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/routine/Task.h"
#include "kernel/hoardel/HoardelErrorHandler.h"
#include "kernel/hoardel/HoardelTypeError.h"
#include "platform/nrbf/ObjectMap.h"
#include "platform/nrbf/Value.h"

namespace kernel {

class HoardelPreferences;
class HoardelPersistentPath;

namespace internal {
template <typename T, typename Variant>
inline constexpr bool IS_HOARDEL_ALTERNATIVE = false;
template <typename T, typename... Ts>
inline constexpr bool IS_HOARDEL_ALTERNATIVE<T, std::variant<Ts...>> = (std::is_same_v<T, Ts> || ...);
}  // namespace internal

// A type a store keeps as itself, or the untyped Value.
template <typename T>
concept HoardelStorable =
    internal::IS_HOARDEL_ALTERNATIVE<T, platform::nrbf::Value> || std::is_same_v<T, platform::nrbf::Value>;

// An encrypted key-value store: typed values under text keys in one in-memory map, persisted
// as one sealed blob. Reads and writes work on the map; only opening reads the stored blob and
// only Save writes it. Main thread only, like every user of the stores.
class Hoardel {
public:
    using Value = platform::nrbf::Value;
    using Map = platform::nrbf::ObjectMap;

    virtual ~Hoardel() = default;
    Hoardel(const Hoardel&) = delete;
    Hoardel& operator=(const Hoardel&) = delete;

    // The store held as Base64 text under the preferences key `id`.
    static std::shared_ptr<HoardelPreferences> Preferences(std::string id, HoardelErrorHandler onError = {},
                                                           bool autosave = true);
    // The same, the preferences read at the next drain of the main-thread queue.
    static engine::Task<std::shared_ptr<HoardelPreferences>> PreferencesAsync(
        std::string id, HoardelErrorHandler onError = {}, bool autosave = true);
    // The store held in "<id>.hoardel" in the persistent data folder. A file that cannot be
    // opened (above `hoardel.maxFileBytes`, unreadable, not a regular file) is moved aside and
    // reported as CorruptedFile, like one that cannot be decoded; the store opens empty.
    static std::shared_ptr<HoardelPersistentPath> PersistentPath(std::string id,
                                                                 HoardelErrorHandler onError = {},
                                                                 bool autosave = true);
    // The same, the file read and decoded on a worker thread.
    static engine::Task<std::shared_ptr<HoardelPersistentPath>> PersistentPathAsync(
        std::string id, HoardelErrorHandler onError = {}, bool autosave = true);

    bool Has(std::string_view key) const;

    // The stored value, or defaultValue when the key is absent. Throws HoardelTypeError when the
    // key holds another type; a stored null reads as an empty text, collection or record.
    template <HoardelStorable T>
    T Get(std::string_view key, T defaultValue = T{}) const {
        const auto it = _storedValues.Entries.find(std::string(key));
        if (it == _storedValues.Entries.end()) return defaultValue;
        if constexpr (std::is_same_v<T, Value>) {
            return it->second;
        } else {
            if (const T* value = std::get_if<T>(&it->second)) return *value;
            if (std::holds_alternative<platform::nrbf::Null>(it->second) && !std::is_arithmetic_v<T> &&
                !std::is_same_v<T, platform::nrbf::DateTime>)
                return T{};
            ThrowTypeError(key, it->second, Value(std::in_place_type<T>));
        }
    }
    std::string Get(std::string_view key, const char* defaultValue) const {
        return Get<std::string>(key, std::string(defaultValue));
    }

    // Adds or replaces the value; saves the whole store at once when autosave is on.
    template <HoardelStorable T>
    void Set(std::string key, T value) {
        _storedValues.Entries.insert_or_assign(std::move(key), Value(std::move(value)));
        _storedValues.HeldEntries = true;
        if (_autoSave) Save();
    }
    void Set(std::string key, const char* value) { Set(std::move(key), std::string(value)); }

    // Encodes the whole map and persists it. A map that cannot be encoded is reported and
    // nothing is written, so the last good stored copy stays.
    virtual void Save() = 0;

    // The map of a blob; a new empty map, reported as CorruptedFile, when it cannot be decoded.
    Map FromDecryptedBytes(std::span<const std::uint8_t> bytes) const;
    // The blob of a map; no bytes, reported as CorruptedFile, when it cannot be encoded.
    std::vector<std::uint8_t> ToEncryptedBytes(const Map& value) const;

    const std::string& Id() const { return _id; }
    bool AutoSave() const { return _autoSave; }
    const Map& StoredValues() const { return _storedValues; }

    HoardelErrorHandler ErrorCallback;

protected:
    Hoardel(std::string id, HoardelErrorHandler onError, bool autoSave);

    // Decodes with the given pass phrase; on failure logs, reports and gives an empty map.
    Map Decode(std::span<const std::uint8_t> blob, const std::string& passPhrase) const;
    void ReportDecodeFailure(std::string_view description) const;
    void SetStoredValues(Map values) { _storedValues = std::move(values); }

private:
    [[noreturn]] static void ThrowTypeError(std::string_view key, const Value& stored, const Value& asked);

    std::string _id;
    Map _storedValues;
    bool _autoSave;
};

}  // namespace kernel

// The back ends, so that what the factories return can be used with this header alone.
#include "kernel/hoardel/HoardelPersistentPath.h"
#include "kernel/hoardel/HoardelPreferences.h"
