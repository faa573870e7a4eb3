#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace platform {

std::array<uint8_t, 20> Sha1(std::span<const uint8_t> bytes);
std::array<uint8_t, 32> Sha256(std::span<const uint8_t> bytes);

}  // namespace platform
