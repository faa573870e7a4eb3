#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kernel {

// Seals and opens store blobs: a 32-byte salt, a 32-byte IV, then Rijndael-256 CBC ciphertext
// under a key derived from the pass phrase with PBKDF2-HMAC-SHA1. Keeps no state, so any
// thread may call it.
class Encryptor {
public:
    Encryptor() = delete;

    // Bits of the derived key (32 bytes).
    static constexpr int Keysize = 256;
    static constexpr int DerivationIterations = 1000;
    // The setting that holds the pass phrase: exactly 100 ASCII letters and digits.
    static constexpr std::string_view PASS_PHRASE_SETTING = "hoardel.passPhrase";
    static constexpr std::size_t PASS_PHRASE_LENGTH = 100;

    // The pass phrase from the current engine's settings. Throws std::runtime_error when it is
    // missing or malformed; the message never carries the phrase.
    static std::string KEY_PHRASE();

    // Salt, IV, then the padded ciphertext of every byte of plain. Throws when the phrase is
    // malformed or the random generator fails.
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain);
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain,
                                             std::string_view passPhrase);
    // The plaintext followed by zeros in the places of the removed pad bytes, so the result is
    // as long as the ciphertext. Throws std::runtime_error for a short or misaligned blob and
    // for bad padding (mostly another pass phrase).
    static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> blob);
    static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> blob, std::string_view passPhrase);

    // Base64 of Encrypt of the UTF-8 bytes.
    static std::string Encrypt(std::string_view text);
    // UTF-8 text of Decrypt of the Base64-decoded text; throws for text that is not Base64.
    static std::string Decrypt(std::string_view base64);

    // 32 bytes from the platform's cryptographic generator.
    static std::vector<std::uint8_t> Generate256BitsOfRandomEntropy();
};

}  // namespace kernel
