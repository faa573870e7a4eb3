#include "platform/crypto/Pbkdf2.h"

#include <climits>

#include <openssl/evp.h>

namespace platform {

std::vector<uint8_t> Pbkdf2Sha1(std::string_view password, std::span<const uint8_t> salt, int iterations,
                                std::size_t length) {
    if (iterations < 1 || length > static_cast<std::size_t>(INT_MAX) || password.size() > INT_MAX ||
        salt.size() > INT_MAX)
        return {};
    std::vector<uint8_t> out(length);
    if (length == 0) return out;
    const int ok = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                     static_cast<int>(salt.size()), iterations, EVP_sha1(),
                                     static_cast<int>(length), out.data());
    if (ok != 1) return {};
    return out;
}

}  // namespace platform
