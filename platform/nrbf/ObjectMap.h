#pragma once

#include <map>
#include <string>

#include "platform/nrbf/Value.h"

namespace platform::nrbf {

// The root of a stream: a Dictionary<string, object>.
struct ObjectMap {
    std::map<std::string, Value> Entries;

    // Only meaningful while Entries is empty: the dictionary once held entries. Such a dictionary
    // keeps its bucket table and so is written with an empty pairs array rather than none.
    bool HeldEntries = false;

    bool operator==(const ObjectMap&) const = default;
};

}  // namespace platform::nrbf
