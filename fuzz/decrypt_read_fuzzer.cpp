#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/RoundTrip.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/Rijndael.h"

namespace {

std::string PassPhrase() {
    std::ifstream in(GAME_SOURCE_DIR "/tests/platform/nrbf/data/passphrase.txt");
    std::string pass;
    std::getline(in, pass);
    return pass;
}

// Key derivation is 1000 rounds of HMAC; most mutations leave the salt alone, so keep the keys.
const std::vector<uint8_t>& KeyFor(std::span<const uint8_t> salt) {
    static const std::string pass = PassPhrase();
    static std::map<std::vector<uint8_t>, std::vector<uint8_t>> keys;
    std::vector<uint8_t> saltCopy(salt.begin(), salt.end());
    if (auto found = keys.find(saltCopy); found != keys.end()) return found->second;
    if (keys.size() > 4096) keys.clear();
    return keys.emplace(std::move(saltCopy), platform::Pbkdf2Sha1(pass, salt, 1000, 32)).first->second;
}

}  // namespace

// A stored blob: salt, IV, ciphertext, as the store decodes it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 64) return 0;
    const std::span<const uint8_t> blob(data, size);
    const auto& key = KeyFor(blob.first(32));
    const auto plain = platform::RijndaelDecryptCbc(std::span<const uint8_t, 32>(key.data(), 32),
                                                    blob.subspan<32, 32>(), blob.subspan(64));
    if (plain) CheckReadWriteStable(*plain);
    return 0;
}
