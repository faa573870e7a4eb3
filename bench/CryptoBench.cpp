// The cipher work of opening a store (a key derived from the pass phrase, then an 8.3 KB blob
// decrypted), beside the same work done by OpenSSL alone: its PBKDF2 and its AES-256 in CBC
// mode over as many bytes. OpenSSL has no Rijndael with a 256-bit block, so AES-256 is the
// floor a table-driven Rijndael-256 can come near.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/Rijndael.h"

namespace {

constexpr std::string_view PASS_PHRASE =
    "Zx81Qw7eRt5yUi3oPa9sDf2gHj4kLm6nBv8cXz0qWe1rTy3uIo5pAs7dFg9hJk2lZx4c";
constexpr int ITERATIONS = 1000;  // the store's
constexpr std::size_t BLOB_BYTES = 8320;

struct Sealed {
    std::array<std::uint8_t, 32> Salt{};
    std::array<std::uint8_t, 32> Iv{};
    std::vector<std::uint8_t> Cipher;
};

std::vector<std::uint8_t> Plain() {
    std::vector<std::uint8_t> plain(BLOB_BYTES - 1);
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 31 + 7);
    return plain;
}

void BM_StoreOpenCipherWork(benchmark::State& state) {
    Sealed sealed;
    for (std::size_t i = 0; i < 32; ++i)
        sealed.Salt[i] = static_cast<std::uint8_t>(i), sealed.Iv[i] = static_cast<std::uint8_t>(~i);
    const auto key = platform::Pbkdf2Sha1(PASS_PHRASE, sealed.Salt, ITERATIONS, 32);
    const auto plain = Plain();
    sealed.Cipher =
        platform::RijndaelEncryptCbc(std::span<const std::uint8_t, 32>(key.data(), 32), sealed.Iv, plain);
    for (auto _ : state) {
        const auto derived = platform::Pbkdf2Sha1(PASS_PHRASE, sealed.Salt, ITERATIONS, 32);
        auto opened = platform::RijndaelDecryptCbc(std::span<const std::uint8_t, 32>(derived.data(), 32),
                                                   sealed.Iv, sealed.Cipher);
        benchmark::DoNotOptimize(opened);
    }
}
BENCHMARK(BM_StoreOpenCipherWork)->Unit(benchmark::kMicrosecond);

void BM_StoreOpenOpenSslFloor(benchmark::State& state) {
    std::array<std::uint8_t, 32> salt{};
    std::array<std::uint8_t, 16> iv{};
    for (std::size_t i = 0; i < 32; ++i) salt[i] = static_cast<std::uint8_t>(i);
    std::array<std::uint8_t, 32> key{};
    PKCS5_PBKDF2_HMAC_SHA1(PASS_PHRASE.data(), static_cast<int>(PASS_PHRASE.size()), salt.data(), salt.size(),
                           ITERATIONS, key.size(), key.data());
    const auto plain = Plain();
    std::vector<std::uint8_t> cipher(plain.size() + 32);
    int written = 0, last = 0;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(context, EVP_aes_256_cbc(), nullptr, key.data(), iv.data());
    EVP_EncryptUpdate(context, cipher.data(), &written, plain.data(), static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(context, cipher.data() + written, &last);
    cipher.resize(static_cast<std::size_t>(written + last));
    std::vector<std::uint8_t> opened(cipher.size() + 32);
    for (auto _ : state) {
        std::array<std::uint8_t, 32> derived{};
        PKCS5_PBKDF2_HMAC_SHA1(PASS_PHRASE.data(), static_cast<int>(PASS_PHRASE.size()), salt.data(),
                               salt.size(), ITERATIONS, derived.size(), derived.data());
        EVP_DecryptInit_ex(context, EVP_aes_256_cbc(), nullptr, derived.data(), iv.data());
        EVP_DecryptUpdate(context, opened.data(), &written, cipher.data(), static_cast<int>(cipher.size()));
        EVP_DecryptFinal_ex(context, opened.data() + written, &last);
        benchmark::DoNotOptimize(opened.data());
    }
    EVP_CIPHER_CTX_free(context);
}
BENCHMARK(BM_StoreOpenOpenSslFloor)->Unit(benchmark::kMicrosecond);

// The cipher alone, without the key derivation that both share.
void BM_RijndaelDecryptBlob(benchmark::State& state) {
    std::array<std::uint8_t, 32> key{}, iv{};
    const auto cipher = platform::RijndaelEncryptCbc(key, iv, Plain());
    for (auto _ : state) benchmark::DoNotOptimize(platform::RijndaelDecryptCbc(key, iv, cipher));
}
BENCHMARK(BM_RijndaelDecryptBlob)->Unit(benchmark::kMicrosecond);

}  // namespace
