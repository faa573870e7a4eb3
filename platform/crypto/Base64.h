#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Standard alphabet (RFC 4648) with "=" padding and no line breaks.
std::string Base64Encode(std::span<const uint8_t> bytes);

// Accepts what the managed runtime's FromBase64String accepts: spaces, tabs, CR and LF anywhere
// are ignored; the rest must be whole groups of four with at most two "=" at the very end.
// Anything else gives nullopt.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace platform
