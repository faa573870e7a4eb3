#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::nrbf {

// The test-device record: advertising ids of iOS (idfas) and Android (gaids) test devices.
// A list may be null in a stream, which stays distinct from an empty one; a new record, like
// its managed counterpart, starts with two empty lists.
struct MaxTesters {
    std::optional<std::vector<std::string>> Idfas = std::vector<std::string>{};
    std::optional<std::vector<std::string>> Gaids = std::vector<std::string>{};

    bool operator==(const MaxTesters&) const = default;
};

}  // namespace platform::nrbf
