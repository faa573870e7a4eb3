#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// n bytes from OpenSSL's cryptographic generator. Throws std::runtime_error when the generator
// cannot deliver (it has no entropy), since weak salts or IVs must never be used silently.
std::vector<uint8_t> RandomBytes(std::size_t n);

}  // namespace platform
