#include "platform/crypto/RandomBytes.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include <openssl/rand.h>

namespace platform {

std::vector<uint8_t> RandomBytes(std::size_t n) {
    std::vector<uint8_t> out(n);
    std::size_t done = 0;
    while (done < n) {
        const int chunk = static_cast<int>(std::min<std::size_t>(n - done, INT_MAX));
        if (RAND_bytes(out.data() + done, chunk) != 1)
            throw std::runtime_error("RandomBytes: the cryptographic generator failed");
        done += static_cast<std::size_t>(chunk);
    }
    return out;
}

}  // namespace platform
