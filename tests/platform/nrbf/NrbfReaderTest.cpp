#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "platform/nrbf/NrbfReader.h"

namespace platform::nrbf {
namespace {

constexpr std::string_view Core =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::string Arg(std::string_view type) {
    return "[" + std::string(type) + ", " + std::string(Core) + "]";
}

// Hand-built streams, record by record.
class Stream {
public:
    Stream& U8(uint8_t v) {
        Bytes.push_back(v);
        return *this;
    }
    Stream& I32(int32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Stream& I64(uint64_t v) {
        for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Stream& Str(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        for (; n >= 0x80; n >>= 7) U8(static_cast<uint8_t>(n | 0x80));
        U8(static_cast<uint8_t>(n));
        Bytes.insert(Bytes.end(), s.begin(), s.end());
        return *this;
    }
    Stream& Header(int32_t root = 1, int32_t major = 1) { return U8(0).I32(root).I32(-1).I32(major).I32(0); }
    Stream& String(int32_t id, std::string_view s) { return U8(6).I32(id).Str(s); }
    Stream& Ref(int32_t id) { return U8(9).I32(id); }
    Stream& Int(int32_t v) { return U8(8).U8(8).I32(v); }
    Stream& End() { return U8(11); }

    // Dictionary<string, object> with its members; the comparer and pairs are references.
    Stream& Dictionary(int32_t id, int32_t hashSize, int32_t comparer, int32_t pairs) {
        U8(4).I32(id).Str("System.Collections.Generic.Dictionary`2[" + Arg("System.String") + "," +
                          Arg("System.Object") + "]");
        I32(4).Str("Version").Str("Comparer").Str("HashSize").Str("KeyValuePairs");
        U8(0).U8(3).U8(0).U8(3);
        U8(8).Str(ComparerName()).U8(8).Str(PairName() + "[]");
        return I32(1).Ref(comparer).I32(hashSize).Ref(pairs);
    }
    Stream& Comparer(int32_t id, const std::string& name = ComparerName()) {
        return U8(4).I32(id).Str(name).I32(0);
    }
    Stream& PairArray(int32_t id, int32_t count) {
        return U8(7).I32(id).U8(0).I32(1).I32(count).U8(3).Str(PairName());
    }
    // The first pair carries the metadata (id -4); later ones refer to it.
    Stream& Pair(int32_t id, int32_t keyId, std::string_view key) {
        if (id == -4) {
            U8(4).I32(id).Str(PairName()).I32(2).Str("key").Str("value").U8(1).U8(2);
        } else {
            U8(1).I32(id).I32(-4);
        }
        return String(keyId, key);
    }
    Stream& StringListClass(int32_t id, int32_t items, int32_t size) {
        U8(4).I32(id).Str("System.Collections.Generic.List`1[" + Arg("System.String") + "]");
        I32(3).Str("_items").Str("_size").Str("_version").U8(6).U8(0).U8(0).U8(8).U8(8);
        return Ref(items).I32(size).I32(0);
    }

    static std::string ComparerName() {
        return "System.Collections.Generic.GenericEqualityComparer`1[" + Arg("System.String") + "]";
    }
    static std::string PairName() {
        return "System.Collections.Generic.KeyValuePair`2[" + Arg("System.String") + "," +
               Arg("System.Object") + "]";
    }

    std::vector<uint8_t> Bytes;
};

// A one-entry map {"k": value}; `value` writes the value slot, `after` any records that follow.
std::vector<uint8_t> OneEntry(
    const std::function<void(Stream&)>& value, const std::function<void(Stream&)>& after = [](Stream&) {}) {
    Stream s;
    s.Header().Dictionary(1, 3, 2, 3).Comparer(2).PairArray(3, 1).Pair(-4, 5, "k");
    value(s);
    after(s);
    s.End();
    return s.Bytes;
}

TEST(NrbfReader, HandBuiltStreamReads) {
    const ReadResult result = ReadObjectMap(OneEntry([](Stream& s) { s.Int(5); }));
    ASSERT_TRUE(result) << result.Error;
    EXPECT_EQ(result.Map->Entries, (std::map<std::string, Value>{{"k", int32_t{5}}}));
}

TEST(NrbfReader, SharedObjectsAreReadOncePerUse) {
    // Two keys whose values refer to the same string, as a writer does for one instance.
    Stream s;
    s.Header().Dictionary(1, 3, 2, 3).Comparer(2).PairArray(3, 2);
    s.Pair(-4, 5, "a").String(6, "same").Pair(-7, 8, "b").Ref(6).End();
    const ReadResult result = ReadObjectMap(s.Bytes);
    ASSERT_TRUE(result) << result.Error;
    EXPECT_EQ(result.Map->Entries.at("b"), Value(std::string("same")));
}

TEST(NrbfReader, MatchesRecordsBySimpleNameWhateverTheirLibraryOrNamespace) {
    const std::string stringList = "System.Collections.Generic.List`1[" + Arg("System.String") + "]";
    const auto stream = OneEntry(
        [](Stream& s) { s.Ref(9); },
        [&](Stream& s) {
            s.U8(12).I32(20).Str("Company.Tools, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
            s.U8(5).I32(9).Str("Company.Game.Settings+MaxTesters").I32(2).Str("idfas").Str("gaids");
            s.U8(3).U8(3).Str(stringList).Str(stringList).I32(20);
            s.U8(10).Ref(10);
            s.StringListClass(10, 11, 1).U8(17).I32(11).I32(1).String(12, "g");
        });
    const ReadResult result = ReadObjectMap(stream);
    ASSERT_TRUE(result) << result.Error;
    EXPECT_EQ(result.Map->Entries.at("k"), Value(MaxTesters{std::nullopt, StringList{"g"}}));
}

struct BadValue {
    const char* Label;
    const char* Reason;  // part of the error that names the check
    std::function<void(Stream&)> Value;
    std::function<void(Stream&)> After = [](Stream&) {};
};

TEST(NrbfReader, RefusesDamagedOrHostileValues) {
    const BadValue cases[] = {
        {"dangling reference", "never written", [](Stream& s) { s.Ref(99); }},
        {"id used twice", "used twice", [](Stream& s) { s.String(1, "x"); }},
        {"unknown record", "unexpected record", [](Stream& s) { s.U8(0x20); }},
        {"unknown class", "unexpected class",
         [](Stream& s) { s.U8(12).I32(9).Str("Other").U8(5).I32(10).Str("Foo").I32(0).I32(9); }},
        {"undeclared library", "undeclared library",
         [](Stream& s) { s.U8(5).I32(10).Str("MaxTesters").I32(0).I32(77); }},
        {"invalid UTF-8", "UTF-8", [](Stream& s) { s.U8(6).I32(9).U8(2).U8(0xc3).U8(0x28); }},
        {"overlong length prefix", "string length",
         [](Stream& s) { s.U8(6).I32(9).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x80); }},
        {"string longer than the stream", "ends inside", [](Stream& s) { s.U8(6).I32(9).U8(0x7f).U8('a'); }},
        {"date-time beyond range", "range", [](Stream& s) { s.U8(8).U8(13).I64(3155378976000000000ull); }},
        {"char value", "unsupported primitive", [](Stream& s) { s.U8(8).U8(3).U8('a'); }},
        {"boolean 2", "boolean", [](Stream& s) { s.U8(8).U8(1).U8(2); }},
        {"huge array", "", [](Stream& s) { s.U8(17).I32(9).I32(0x7fffffff); }},
        {"huge member count", "member count", [](Stream& s) { s.U8(4).I32(9).Str("X").I32(0x7fffffff); }},
        {"array of arrays, deep", "deeply",
         [](Stream& s) {
             for (int i = 0; i < 200; ++i) s.U8(16).I32(100 + i).I32(1);
         }},
        {"metadata that does not exist", "unknown metadata", [](Stream& s) { s.U8(1).I32(9).I32(55); }},
        {"null run in a member", "null run", [](Stream& s) { s.U8(13).U8(2); }},
        {"list size beyond items", "beyond its items", [](Stream& s) { s.Ref(9); },
         [](Stream& s) { s.StringListClass(9, 10, 5).U8(17).I32(10).I32(1).String(11, "a"); }},
        {"null run beyond array", "beyond the array", [](Stream& s) { s.Ref(9); },
         [](Stream& s) { s.StringListClass(9, 10, 1).U8(17).I32(10).I32(2).String(11, "a").U8(13).U8(3); }},
        {"null in a string list", "null element", [](Stream& s) { s.Ref(9); },
         [](Stream& s) { s.StringListClass(9, 10, 2).U8(17).I32(10).I32(2).String(11, "a").U8(10); }},
        {"list whose items are itself", "cycle", [](Stream& s) { s.Ref(9); },
         [](Stream& s) { s.StringListClass(9, 9, 0); }},
        {"array as a value", "array", [](Stream& s) { s.U8(17).I32(9).I32(0); }},
    };
    for (const auto& c : cases) {
        const ReadResult result = ReadObjectMap(OneEntry(c.Value, c.After));
        EXPECT_FALSE(result) << c.Label;
        EXPECT_NE(result.Error.find(c.Reason), std::string::npos) << c.Label << ": " << result.Error;
    }
}

TEST(NrbfReader, RefusesBrokenMaps) {
    Stream wrongVersion;
    wrongVersion.Header(1, 2).End();

    Stream rootMissing;
    rootMissing.Header(7).String(1, "x").End();

    Stream rootNotAMap;
    rootNotAMap.Header(1).String(1, "x").End();

    Stream pairsAreTheMap;  // the dictionary's pairs member refers back to the dictionary
    pairsAreTheMap.Header().Dictionary(1, 3, 2, 1).Comparer(2).End();

    Stream otherComparer;  // a case-insensitive comparer would change what the keys mean
    otherComparer.Header().Dictionary(1, 3, 2, 3).Comparer(2, "System.OrdinalComparer").PairArray(3, 0).End();

    Stream duplicateKey;
    duplicateKey.Header().Dictionary(1, 3, 2, 3).Comparer(2).PairArray(3, 2);
    duplicateKey.Pair(-4, 5, "k").Int(1).Pair(-6, 7, "k").Int(2).End();

    Stream noEnd;
    noEnd.Header().Dictionary(1, 0, 2, 3).Comparer(2);

    const std::pair<const char*, const Stream*> cases[] = {
        {"format version", &wrongVersion},
        {"root object missing", &rootMissing},
        {"expected a class", &rootNotAMap},
        {"cycle", &pairsAreTheMap},
        {"comparer", &otherComparer},
        {"duplicate key", &duplicateKey},
        {"ends inside", &noEnd},
    };
    for (const auto& [reason, stream] : cases) {
        const ReadResult result = ReadObjectMap(stream->Bytes);
        EXPECT_FALSE(result) << reason;
        EXPECT_NE(result.Error.find(reason), std::string::npos) << reason << ": " << result.Error;
    }
}

TEST(NrbfReader, MapWithoutBucketsIgnoresItsPairs) {
    // HashSize 0 means no entries were ever added; the managed reader does not look further.
    Stream s;
    s.Header().Dictionary(1, 0, 2, 3).Comparer(2).PairArray(3, 1).Pair(-4, 5, "k").Int(1).End();
    const ReadResult result = ReadObjectMap(s.Bytes);
    ASSERT_TRUE(result) << result.Error;
    EXPECT_TRUE(result.Map->Entries.empty());
    EXPECT_FALSE(result.Map->HeldEntries);
}

}  // namespace
}  // namespace platform::nrbf
