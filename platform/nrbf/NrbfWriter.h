#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/nrbf/ObjectMap.h"

namespace platform::nrbf {

struct WriteResult {
    std::optional<std::vector<uint8_t>> Bytes;  // set on success
    std::string Error;                          // why the map cannot be written; empty on success

    explicit operator bool() const { return Bytes.has_value(); }
};

// Writes the map as the managed runtime's binary formatter writes a Dictionary<string, object>:
// the dictionary's Version, Comparer, HashSize and (unless it never held entries) KeyValuePairs,
// each value by its own type. The result is the bare stream, ending with its end record.
// Fails for text that is not UTF-8 and for date-times outside the managed range. Never throws.
WriteResult WriteObjectMap(const ObjectMap& map);

}  // namespace platform::nrbf
