#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/nrbf/CrossPromo.h"
#include "platform/nrbf/DateTime.h"
#include "platform/nrbf/MaxTesters.h"

namespace platform::nrbf {

// A null object reference.
struct Null {
    bool operator==(const Null&) const = default;
};

// Dictionary<string, bool>: keys are unique and never null.
using StringBoolMap = std::map<std::string, bool>;

// List<string>. Elements are never null here: a stream with a null element is refused.
using StringList = std::vector<std::string>;

// One value of the store's map, keeping the managed type it is written as: bool (Boolean),
// int32_t (Int32), int64_t (Int64), float (Single), double (Double), DateTime, std::string
// (String), or one of the collections and records. Texts are UTF-8.
using Value = std::variant<Null, bool, int32_t, int64_t, float, double, DateTime, std::string, StringBoolMap,
                           StringList, MaxTesters, CrossPromo>;

}  // namespace platform::nrbf
