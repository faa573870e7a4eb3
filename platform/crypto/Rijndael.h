#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// Rijndael with a 256-bit block and a 256-bit key (14 rounds). This is not AES, whose block is
// 128 bits, so OpenSSL cannot do it for us.
inline constexpr std::size_t RijndaelBlockSize = 32;
inline constexpr std::size_t RijndaelKeySize = 32;

// CBC with PKCS#7 padding: always 1 to 32 pad bytes, so the result is a positive multiple of 32.
std::vector<uint8_t> RijndaelEncryptCbc(std::span<const uint8_t, RijndaelKeySize> key,
                                        std::span<const uint8_t, RijndaelBlockSize> iv,
                                        std::span<const uint8_t> plaintext);

// The plaintext without its padding; nullopt when the length is not a positive multiple of 32
// or the padding is malformed (usually a wrong key).
std::optional<std::vector<uint8_t>> RijndaelDecryptCbc(std::span<const uint8_t, RijndaelKeySize> key,
                                                       std::span<const uint8_t, RijndaelBlockSize> iv,
                                                       std::span<const uint8_t> ciphertext);

}  // namespace platform
