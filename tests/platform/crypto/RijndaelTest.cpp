#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/Rijndael.h"

namespace platform {
namespace {

std::vector<uint8_t> Hex(std::string_view hex) {
    std::vector<uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    const std::string text = ReadFile(path);
    return {text.begin(), text.end()};
}

using Key = std::array<uint8_t, 32>;

Key ToKey(const std::vector<uint8_t>& bytes) {
    Key key{};
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

const Key SampleKey = ToKey(Hex("2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe"));
const Key ZeroIv{};

TEST(Rijndael, PublishedBlockVector) {
    // With a zero IV the first CBC block is the bare block cipher.
    const auto plain = Hex("3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8");
    const auto cipher = RijndaelEncryptCbc(SampleKey, ZeroIv, plain);
    ASSERT_EQ(cipher.size(), 64u);  // the whole pad block follows
    EXPECT_EQ(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 32),
              Hex("a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"));
    EXPECT_EQ(RijndaelDecryptCbc(SampleKey, ZeroIv, cipher), plain);
}

TEST(Rijndael, RoundTripPadsEveryLength) {
    Key iv{};
    for (std::size_t i = 0; i < iv.size(); ++i) iv[i] = static_cast<uint8_t>(i * 7);
    for (std::size_t length : {0u, 1u, 31u, 32u, 33u, 95u, 1000u}) {
        std::vector<uint8_t> plain(length);
        for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<uint8_t>(i * 31 + 5);
        const auto cipher = RijndaelEncryptCbc(SampleKey, iv, plain);
        EXPECT_EQ(cipher.size(), (length / 32 + 1) * 32) << length;
        EXPECT_EQ(RijndaelDecryptCbc(SampleKey, iv, cipher), plain) << length;
    }
}

TEST(Rijndael, ChainingUsesTheIv) {
    const std::vector<uint8_t> plain(64, 0xab);
    Key otherIv{};
    otherIv[31] = 1;
    const auto a = RijndaelEncryptCbc(SampleKey, ZeroIv, plain);
    const auto b = RijndaelEncryptCbc(SampleKey, otherIv, plain);
    EXPECT_NE(a, b);
    // Equal plaintext blocks give different ciphertext blocks under CBC.
    EXPECT_NE(std::vector<uint8_t>(a.begin(), a.begin() + 32),
              std::vector<uint8_t>(a.begin() + 32, a.begin() + 64));
}

TEST(Rijndael, DecryptRefusesBadLengthsAndPadding) {
    EXPECT_FALSE(RijndaelDecryptCbc(SampleKey, ZeroIv, {}));
    EXPECT_FALSE(RijndaelDecryptCbc(SampleKey, ZeroIv, std::vector<uint8_t>(31)));
    EXPECT_FALSE(RijndaelDecryptCbc(SampleKey, ZeroIv, std::vector<uint8_t>(33)));

    // Encrypt a block ending in the given bytes, then decrypt that block alone: its own tail
    // is then read as the padding.
    struct Case {
        const char* Label;
        std::vector<uint8_t> Tail;
        std::optional<std::size_t> Kept;
    };
    const Case cases[] = {
        {"pad byte 0", {0x00}, std::nullopt},
        {"pad byte above 32", {0x21}, std::nullopt},
        {"pad bytes disagree", {0x01, 0x02}, std::nullopt},
        {"two pad bytes", {0x02, 0x02}, 30},
        {"whole block of padding", std::vector<uint8_t>(32, 0x20), 0},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> block(32, 0x41);
        std::copy(c.Tail.begin(), c.Tail.end(), block.end() - static_cast<std::ptrdiff_t>(c.Tail.size()));
        const auto cipher = RijndaelEncryptCbc(SampleKey, ZeroIv, block);
        const auto plain = RijndaelDecryptCbc(SampleKey, ZeroIv, std::span(cipher).first(32));
        ASSERT_EQ(plain.has_value(), c.Kept.has_value()) << c.Label;
        if (plain) {
            EXPECT_EQ(*plain, std::vector<uint8_t>(block.begin(), block.begin() + *c.Kept)) << c.Label;
        }
    }
}

// Blobs written by the independent peer: salt, IV, ciphertext of a stream. The peer's stream of
// the same map is deterministic, so the plaintext must equal its plain stream fixture.
std::filesystem::path Data(const std::string& folder, const std::string& name) {
    return std::filesystem::path(GAME_SOURCE_DIR "/tests/platform") / folder / "data" / name;
}

std::optional<std::vector<uint8_t>> DecryptBlob(const std::vector<uint8_t>& blob, std::string pass) {
    while (!pass.empty() && (pass.back() == '\n' || pass.back() == '\r')) pass.pop_back();
    const std::span<const uint8_t> bytes(blob);
    const auto key = Pbkdf2Sha1(pass, bytes.first(32), 1000, 32);
    return RijndaelDecryptCbc(std::span<const uint8_t, 32>(key.data(), 32), bytes.subspan<32, 32>(),
                              bytes.subspan(64));
}

TEST(Rijndael, DecryptsPeerBlobs) {
    const std::pair<const char*, const char*> fixtures[] = {
        {"crypto", "sample"},    {"nrbf", "empty"},   {"nrbf", "primitives"},
        {"nrbf", "collections"}, {"nrbf", "records"}, {"nrbf", "mixed"},
    };
    for (const auto& [folder, name] : fixtures) {
        const std::string pass = ReadFile(Data(folder, "passphrase.txt"));
        const auto stream = ReadBytes(Data(folder, std::string(name) + ".nrbf"));
        const auto raw = ReadBytes(Data(folder, std::string(name) + ".blob"));
        const auto text = Base64Decode(ReadFile(Data(folder, std::string(name) + ".b64")));
        ASSERT_TRUE(text) << name;
        for (const auto* blob : {&raw, &*text}) {
            ASSERT_GT(blob->size(), 64u) << name;
            EXPECT_EQ(DecryptBlob(*blob, pass), stream) << name;
        }
        // Another pass phrase gives another key: bad padding or garbage, never the stream.
        EXPECT_NE(DecryptBlob(raw, pass + "x"), stream) << name;
    }
}

TEST(Rijndael, OurBlobOfPeerPlaintextDecryptsWithThePeerScheme) {
    const auto stream = ReadBytes(Data("crypto", "sample.nrbf"));
    const std::string pass = ReadFile(Data("crypto", "passphrase.txt"));
    std::vector<uint8_t> salt(32, 0x11), iv(32, 0x22);
    std::string trimmed = pass;
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r')) trimmed.pop_back();
    const auto key = Pbkdf2Sha1(trimmed, salt, 1000, 32);
    auto blob = salt;
    blob.insert(blob.end(), iv.begin(), iv.end());
    const auto cipher = RijndaelEncryptCbc(std::span<const uint8_t, 32>(key.data(), 32),
                                           std::span<const uint8_t, 32>(iv.data(), 32), stream);
    blob.insert(blob.end(), cipher.begin(), cipher.end());
    EXPECT_EQ(DecryptBlob(blob, pass), stream);
}

}  // namespace
}  // namespace platform
