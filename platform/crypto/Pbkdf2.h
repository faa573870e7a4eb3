#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// PBKDF2 with HMAC-SHA1 (RFC 2898) through OpenSSL. The password is taken as raw bytes (pass the
// UTF-8 text). Returns `length` bytes, or an empty vector when iterations < 1 or OpenSSL fails.
std::vector<uint8_t> Pbkdf2Sha1(std::string_view password, std::span<const uint8_t> salt, int iterations,
                                std::size_t length);

}  // namespace platform
