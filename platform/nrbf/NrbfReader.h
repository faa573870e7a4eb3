#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/nrbf/ObjectMap.h"

namespace platform::nrbf {

struct ReadResult {
    std::optional<ObjectMap> Map;  // set on success
    std::string Error;             // why the stream was refused; empty on success

    explicit operator bool() const { return Map.has_value(); }
};

// Reads an MS-NRBF stream whose root object is a Dictionary<string, object> holding the values
// that Value can carry. Records are matched by simple class name, whatever library or namespace
// the writer gave them. Everything after the end record is ignored (the store pads with zeros).
//
// The reader trusts nothing: every length is checked against the input left, nesting, object
// count and the size of what it builds are limited, references must resolve without cycles,
// and unknown records or classes are refused. It never throws.
ReadResult ReadObjectMap(std::span<const uint8_t> bytes);

}  // namespace platform::nrbf
