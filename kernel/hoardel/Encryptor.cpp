#include "kernel/hoardel/Encryptor.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/RandomBytes.h"
#include "platform/crypto/Rijndael.h"

namespace kernel {
namespace {

constexpr std::size_t SALT_SIZE = 32;
constexpr std::size_t IV_SIZE = platform::RijndaelBlockSize;
constexpr std::size_t KEY_SIZE = Encryptor::Keysize / 8;
static_assert(KEY_SIZE == platform::RijndaelKeySize);

bool IsWellFormed(std::string_view phrase) {
    return phrase.size() == Encryptor::PASS_PHRASE_LENGTH &&
           std::all_of(phrase.begin(), phrase.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

std::vector<std::uint8_t> DeriveKey(std::string_view passPhrase, std::span<const std::uint8_t> salt) {
    // A phrase that is not what every store was written under would only produce stores that no
    // other build can read, so it is refused rather than used.
    if (!IsWellFormed(passPhrase))
        throw std::runtime_error("the pass phrase setting \"" + std::string(Encryptor::PASS_PHRASE_SETTING) +
                                 "\" is missing or is not 100 letters and digits");
    std::vector<std::uint8_t> key =
        platform::Pbkdf2Sha1(passPhrase, salt, Encryptor::DerivationIterations, KEY_SIZE);
    if (key.size() != KEY_SIZE) throw std::runtime_error("key derivation failed");
    return key;
}

// The plaintext without its padding.
std::vector<std::uint8_t> Open(std::span<const std::uint8_t> blob, std::string_view passPhrase) {
    if (blob.size() < SALT_SIZE + IV_SIZE)
        throw std::runtime_error("the blob is " + std::to_string(blob.size()) +
                                 " bytes, shorter than its header");
    const auto salt = blob.subspan(0, SALT_SIZE);
    const auto iv = blob.subspan(SALT_SIZE, IV_SIZE);
    const auto cipher = blob.subspan(SALT_SIZE + IV_SIZE);
    if (cipher.empty() || cipher.size() % platform::RijndaelBlockSize != 0)
        throw std::runtime_error("the ciphertext is " + std::to_string(cipher.size()) +
                                 " bytes, not a positive multiple of the block size");
    const std::vector<std::uint8_t> key = DeriveKey(passPhrase, salt);
    std::optional<std::vector<std::uint8_t>> plain =
        platform::RijndaelDecryptCbc(std::span<const std::uint8_t, KEY_SIZE>(key.data(), KEY_SIZE),
                                     std::span<const std::uint8_t, IV_SIZE>(iv.data(), IV_SIZE), cipher);
    if (!plain) throw std::runtime_error("padding is invalid and cannot be removed");
    return std::move(*plain);
}

}  // namespace

std::string Encryptor::KEY_PHRASE() {
    if (!engine::Engine::HasCurrent())
        throw std::runtime_error("no engine, so no setting \"" + std::string(PASS_PHRASE_SETTING) + "\"");
    return engine::Engine::Current().GetSettings().GetString(PASS_PHRASE_SETTING, "");
}

std::vector<std::uint8_t> Encryptor::Encrypt(std::span<const std::uint8_t> plain) {
    return Encrypt(plain, KEY_PHRASE());
}

std::vector<std::uint8_t> Encryptor::Encrypt(std::span<const std::uint8_t> plain,
                                             std::string_view passPhrase) {
    // Two draws: salt and IV are independent.
    std::vector<std::uint8_t> blob = Generate256BitsOfRandomEntropy();
    const std::vector<std::uint8_t> iv = Generate256BitsOfRandomEntropy();
    const std::vector<std::uint8_t> key = DeriveKey(passPhrase, blob);
    const std::vector<std::uint8_t> cipher =
        platform::RijndaelEncryptCbc(std::span<const std::uint8_t, KEY_SIZE>(key.data(), KEY_SIZE),
                                     std::span<const std::uint8_t, IV_SIZE>(iv.data(), IV_SIZE), plain);
    blob.reserve(SALT_SIZE + IV_SIZE + cipher.size());
    blob.insert(blob.end(), iv.begin(), iv.end());
    blob.insert(blob.end(), cipher.begin(), cipher.end());
    return blob;
}

std::vector<std::uint8_t> Encryptor::Decrypt(std::span<const std::uint8_t> blob) {
    return Decrypt(blob, KEY_PHRASE());
}

std::vector<std::uint8_t> Encryptor::Decrypt(std::span<const std::uint8_t> blob,
                                             std::string_view passPhrase) {
    std::vector<std::uint8_t> plain = Open(blob, passPhrase);
    plain.resize(blob.size() - SALT_SIZE - IV_SIZE, 0);
    return plain;
}

std::string Encryptor::Encrypt(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return platform::Base64Encode(Encrypt(std::span<const std::uint8_t>(bytes, text.size())));
}

std::string Encryptor::Decrypt(std::string_view base64) {
    std::optional<std::vector<std::uint8_t>> blob = platform::Base64Decode(base64);
    if (!blob) throw std::runtime_error("the text is not valid Base64");
    // Without the pad's zeros: the text comes back as it went in.
    const std::vector<std::uint8_t> plain = Open(*blob, KEY_PHRASE());
    return std::string(plain.begin(), plain.end());
}

std::vector<std::uint8_t> Encryptor::Generate256BitsOfRandomEntropy() {
    return platform::RandomBytes(32);
}

}  // namespace kernel
