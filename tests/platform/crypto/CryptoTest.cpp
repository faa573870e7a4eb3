#include <gtest/gtest.h>

#include <string_view>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/RandomBytes.h"
#include "platform/crypto/Sha.h"

namespace platform {
namespace {

std::string ToHex(std::span<const uint8_t> bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += Digits[b >> 4];
        out += Digits[b & 15];
    }
    return out;
}

std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(Pbkdf2Sha1, Rfc6070Vectors) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view Password, Salt;
        int Iterations;
        std::size_t Length;
        const char* Expected;
    };
    // The 16777216-iteration vector is left out: seconds of work for no extra coverage.
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, 20, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, 20, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"sv, "sa\0lt"sv, 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToHex(Pbkdf2Sha1(c.Password, Bytes(c.Salt), c.Iterations, c.Length)), c.Expected);
}

TEST(Pbkdf2Sha1, LongerOutputContinuesTheFirstBlock) {
    // The store takes 32 bytes: more than one SHA-1 block, whose first 20 bytes are the 20-byte result.
    const auto longer = Pbkdf2Sha1("password", Bytes("salt"), 2, 32);
    ASSERT_EQ(longer.size(), 32u);
    EXPECT_EQ(ToHex(std::span(longer).first(20)), "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
}

TEST(Pbkdf2Sha1, NoIterationsGivesNothing) {
    EXPECT_TRUE(Pbkdf2Sha1("p", Bytes("s"), 0, 32).empty());
}

TEST(RandomBytes, GivesFreshBytesOfTheAskedLength) {
    EXPECT_TRUE(RandomBytes(0).empty());
    const auto a = RandomBytes(32);
    const auto b = RandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
}

TEST(Base64, Rfc4648Vectors) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(Bytes(plain)), encoded);
        const auto decoded = Base64Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
    const std::string text = Base64Encode(all);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(Base64Decode(text), all);
}

TEST(Base64, DecodeSkipsWhitespaceAndRefusesMalformedText) {
    EXPECT_EQ(Base64Decode(" Zm9v\r\nYmFy\t"), Base64Decode("Zm9vYmFy"));
    EXPECT_EQ(Base64Decode("Zg= =\n"), Base64Decode("Zg=="));
    for (std::string_view bad :
         {"Zg", "Zg=", "Z===", "====", "=Zg=", "Zm9v!", "Zg==Zg==", "Zm=v", "Zm9-", "Zm9v\v"})
        EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(Sha, KnownDigests) {
    EXPECT_EQ(ToHex(Sha1(Bytes("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ToHex(Sha256(Bytes("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace platform
