/*
 * Checks the sealed form of a store byte by byte: 32 bytes of salt, 32 bytes of IV, then
 * ciphertext in blocks of 32. A map is serialized, filled up with zeros to a buffer capacity and
 * encrypted; Decrypt and Deserialize undo this in reverse order. Sizes are compared exactly
 * because existing stores depend on the layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "kernel/hoardel/Encryptor.h"
#include "kernel/hoardel/Hoardel.h"
#include "kernel/hoardel/HoardelUtils.h"
#include "platform/nrbf/NrbfWriter.h"
#include "tests/kernel/hoardel/HoardelFixture.h"

namespace kernel::test {
namespace {

using namespace platform::nrbf;

using HoardelBlobTest = HoardelFixture;

TEST_F(HoardelBlobTest, TwoSavesOfOneMapDrawNewSaltAndIvAndDecodeAlike) {
    auto store = Hoardel::PersistentPath("Twice", {}, false);
    store->Set("count", 5);
    store->Save();
    const std::vector<std::uint8_t> first = ReadBytes(StoreFile("Twice"));
    store->Save();
    const std::vector<std::uint8_t> second = ReadBytes(StoreFile("Twice"));

    // The length depends on the map alone, never on the random parts, and equal lengths make the
    // ranges below comparable.
    ASSERT_EQ(first.size(), second.size());
    auto part = [](const std::vector<std::uint8_t>& blob, std::size_t from, std::size_t to) {
        return std::vector<std::uint8_t>(blob.begin() + static_cast<long>(from),
                                         blob.begin() + static_cast<long>(to));
    };
    EXPECT_NE(part(first, 0, 32), part(second, 0, 32));
    EXPECT_NE(part(first, 32, 64), part(second, 32, 64));
    EXPECT_NE(part(first, 32, 64), part(first, 0, 32));  // two separate draws
    // The plaintext is the same both times, so the difference comes entirely from the new salt and
    // IV.
    EXPECT_NE(part(first, 64, first.size()), part(second, 64, second.size()));
    EXPECT_EQ(store->FromDecryptedBytes(first), store->FromDecryptedBytes(second));
}

// The plaintext is the stream, then zeros up to the buffer's capacity; the removed pad block
// comes back as zeros too.
TEST_F(HoardelBlobTest, PlaintextIsTheStreamWithAZeroTailOfAtLeast256Bytes) {
    ObjectMap small;
    small.Entries["count"] = 5;
    ObjectMap large;
    // The values alone take 50 * 20 = 1000 characters, so the stream outgrows the 256-byte start
    // and the capacity has to double.
    for (int i = 0; i < 50; ++i) large.Entries["key" + std::to_string(i)] = std::string(20, 'x');
    for (const ObjectMap& map : {ObjectMap{}, small, large}) {
        SCOPED_TRACE(map.Entries.size());
        const std::vector<std::uint8_t> stream = *WriteObjectMap(map).Bytes;
        auto store = Hoardel::PersistentPath("Plain", {}, false);
        const std::vector<std::uint8_t> blob = store->ToEncryptedBytes(map);
        const std::vector<std::uint8_t> plain = Encryptor::Decrypt(blob);

        const std::size_t capacity = HoardelUtils::BufferCapacityFor(stream.size());
        EXPECT_GE(capacity, 256u);
        EXPECT_GE(capacity, stream.size());
        EXPECT_EQ(blob.size(), 64 + capacity + 32);  // a whole pad block: the capacity is aligned
        // Decrypt does not shorten its result by the padding. With a capacity of 256 the blob is
        // 64 + 256 + 32 = 352 bytes and the plaintext 288.
        ASSERT_EQ(plain.size(), capacity + 32);
        EXPECT_TRUE(std::equal(stream.begin(), stream.end(), plain.begin()));
        EXPECT_TRUE(std::all_of(plain.begin() + static_cast<long>(stream.size()), plain.end(),
                                [](std::uint8_t b) { return b == 0; }));
        // Deserialize has to stop at the end of the stream and ignore the zeros behind it.
        EXPECT_EQ(HoardelUtils::Deserialize(plain), map);
    }
}

TEST_F(HoardelBlobTest, BufferCapacityStartsAt256AndDoubles) {
    // The capacity is the first of 256, 512, 1024 and so on that holds the size. An exact fit does
    // not grow (256 stays 256), one byte more doubles it (257 gives 512), and an empty stream
    // still gets 256.
    const std::map<std::size_t, std::size_t> cases = {{0, 256},   {1, 256},     {256, 256},
                                                      {257, 512}, {1500, 2048}, {4097, 8192}};
    for (const auto& [size, capacity] : cases)
        EXPECT_EQ(HoardelUtils::BufferCapacityFor(size), capacity) << size;
}

TEST_F(HoardelBlobTest, TextEncryptionComesBackAsTheSameText) {
    // An empty text, a short one, one that fills a 32-byte block exactly, and one with multi-byte
    // UTF-8 characters.
    for (const std::string& text :
         {std::string(), std::string("hello"), std::string(32, 'a'), std::string("\xc3\xa9t\xc3\xa9")}) {
        const std::string sealed = Encryptor::Encrypt(text);
        EXPECT_EQ(Encryptor::Decrypt(sealed), text);
        EXPECT_NE(Encryptor::Encrypt(text), sealed);
    }
    // Text that cannot be decoded raises the same exception type as a damaged byte blob.
    EXPECT_THROW(Encryptor::Decrypt(std::string_view("%%%")), std::runtime_error);
}

TEST_F(HoardelBlobTest, DecryptRefusesShortAndMisalignedBlobs) {
    // 40 bytes are padded to two blocks, 64 bytes, and the header adds another 64. Decrypt then
    // gives back 64 bytes, not 40, so a caller must know where its own data ends.
    const std::vector<std::uint8_t> blob = Encryptor::Encrypt(std::vector<std::uint8_t>(40, 1));
    EXPECT_EQ(blob.size(), 64u + 64u);
    EXPECT_EQ(Encryptor::Decrypt(blob).size(), 64u);
    // No bytes, one short of the header, a header without ciphertext, one stray ciphertext byte,
    // and one byte short of two whole blocks.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{63}, std::size_t{64}, std::size_t{65}, std::size_t{127}}) {
        const std::vector<std::uint8_t> cut(blob.begin(), blob.begin() + static_cast<long>(size));
        EXPECT_THROW(Encryptor::Decrypt(cut), std::runtime_error) << size;
    }
}

TEST_F(HoardelBlobTest, UtilsPathAndAddOrCreate) {
    EXPECT_EQ(HoardelUtils::GetPersistentPath("AppSettings"),
              (DataFolder() / "AppSettings.hoardel").string());
    EXPECT_TRUE(HoardelUtils::ReadFromDisk(HoardelUtils::GetPersistentPath("Nothing")).empty());

    std::map<std::string, Hoardel::Value> table;
    HoardelUtils::AddOrCreate(table, "k", Hoardel::Value(1));
    HoardelUtils::AddOrCreate(table, "k", Hoardel::Value(2));
    // The first value wins: AddOrCreate leaves an existing key alone and does not replace its
    // value.
    EXPECT_EQ(table.at("k"), Hoardel::Value(1));
}

}  // namespace
}  // namespace kernel::test
