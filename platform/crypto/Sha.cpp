#include "platform/crypto/Sha.h"

#include <stdexcept>

#include <openssl/evp.h>

namespace platform {
namespace {

template <std::size_t N>
std::array<uint8_t, N> Digest(const EVP_MD* md, std::span<const uint8_t> bytes) {
    std::array<uint8_t, N> out{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, md, nullptr) != 1 || length != N)
        throw std::runtime_error("OpenSSL digest failed");
    return out;
}

}  // namespace

std::array<uint8_t, 20> Sha1(std::span<const uint8_t> bytes) {
    return Digest<20>(EVP_sha1(), bytes);
}

std::array<uint8_t, 32> Sha256(std::span<const uint8_t> bytes) {
    return Digest<32>(EVP_sha256(), bytes);
}

}  // namespace platform
