/*
 * Turns an ObjectMap into an MS-NRBF byte stream in one forward pass. The root dictionary is
 * written first; a nested object gets its id where it is mentioned, and a queued closure writes it
 * later, so the stream comes out breadth first. One Writer tracks the ids, the class metadata
 * already written, the library record and the shared comparer, so the output depends on the exact
 * order of calls. Failures leave the pass as exceptions, which WriteObjectMap turns into an error
 * text.
 */
#include "platform/nrbf/NrbfWriter.h"

#include <bit>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <string_view>
#include <type_traits>

#include "platform/nrbf/internal/Format.h"
#include "platform/text/Utf8.h"

namespace platform::nrbf {
namespace {

using namespace internal;

// Not derived from std::exception, so WriteObjectMap needs a separate catch for it.
struct Failure {
    std::string Reason;
};

// Throwing spares the writing methods and the queued closures an error path of their own. Whatever
// was already appended to the buffer is lost with the Writer.
[[noreturn]] void Fail(std::string reason) {
    throw Failure{std::move(reason)};
}

std::string CoreArgument(std::string_view type) {
    return "[" + std::string(type) + ", " + std::string(CoreLibrary) + "]";
}

std::string GameArgument(std::string_view type) {
    return "[" + std::string(type) + ", " + std::string(GameLibrary) + "]";
}

// For System.Boolean the name ends in [[System.String, mscorlib, ...],[System.Boolean, mscorlib,
// ...]]. The same text names the elements of the pairs array and, with [] appended, the type of
// the dictionary's pairs member, so these have to agree.
std::string PairClass(std::string_view valueType) {
    return std::string(PairType) + "[" + CoreArgument(StringType) + "," + CoreArgument(valueType) + "]";
}

std::string DictionaryClass(std::string_view valueType) {
    return std::string(DictionaryType) + "[" + CoreArgument(StringType) + "," + CoreArgument(valueType) + "]";
}

std::string ComparerClass() {
    return std::string(ComparerType) + "[" + CoreArgument(StringType) + "]";
}

std::string StringListClass() {
    return std::string(ListType) + "[" + CoreArgument(StringType) + "]";
}

// The list is a system class even when its elements are game records, so the game library appears
// inside the name and not as a library id.
std::string RecordListClass(std::string_view record) {
    return std::string(ListType) + "[" + GameArgument(record) + "]";
}

// The bucket count the managed dictionary has after `count` additions: it starts at 3 and
// grows to the next prime of its table above twice the count whenever it is full.
int32_t HashSize(std::size_t count) {
    static constexpr int32_t Primes[] = {
        3,     7,     11,    17,    23,    29,    37,    47,    59,    71,     89,    107,   131,
        163,   197,   239,   293,   353,   431,   521,   631,   761,   919,    1103,  1327,  1597,
        1931,  2333,  2801,  3371,  4049,  4861,  5839,  7013,  8419,  10103,  12143, 14591, 17519,
        21023, 25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363};
    auto nextPrime = [](int64_t minimum) -> int64_t {
        for (int32_t prime : Primes)
            if (prime >= minimum) return prime;
        for (int64_t candidate = minimum | 1;; candidate += 2) {
            bool prime = true;
            for (int64_t d = 3; d * d <= candidate && prime; d += 2) prime = candidate % d != 0;
            if (prime) return candidate;
        }
    };
    // With 4 entries the size goes from 3 to the first prime of at least 6, which is 7. With 8
    // entries it goes on from 7 to the first prime of at least 14, which is 17. Zero to three
    // entries stay at 3. The 64-bit type lets the doubling pass the 32-bit limit without overflow,
    // so the check below can catch it.
    int64_t size = 3;
    while (size < static_cast<int64_t>(count)) size = nextPrime(2 * size);
    if (size > std::numeric_limits<int32_t>::max()) Fail("map too large");
    return static_cast<int32_t>(size);
}

// Name is a view and has to point at storage that outlives the definition, as the constants in
// Format.h do. Type decides whether ClassHead writes Primitive, ClassName or neither.
struct MemberDef {
    std::string_view Name;
    BinaryType Type;
    PrimitiveType Primitive = PrimitiveType::Int32;  // for BinaryType::Primitive
    std::string ClassName = {};                      // for SystemClass and Class
};

// The order of Members is also the order in which the caller must write the values after the class
// head, because the values carry no names.
struct ClassDef {
    std::string Name;
    bool InGameLibrary = false;
    std::vector<MemberDef> Members;
};

class Writer {
public:
    // Meant for one call per Writer: the buffer is moved out at the end, and the ids and known
    // classes are not reset. Queued closures hold references into the map, so it must stay alive
    // and unchanged until this returns.
    std::vector<uint8_t> Write(const ObjectMap& map) {
        Record(RecordType::SerializedStreamHeader);
        I32(1);   // root id
        I32(-1);  // header id
        I32(1);   // major version
        I32(0);   // minor version

        // An empty map that once held entries gets a pairs array of length 0 and a HashSize of 3.
        // One that never did gets no pairs member and a HashSize of 0.
        const bool withPairs = !map.Entries.empty() || map.HeldEntries;
        // The first NextId() returns 1, the root id already put in the header, so nothing may take
        // an id before this call.
        WriteDictionary(NextId(), map.Entries, withPairs);
        // Referenced objects follow in the order they were first referenced.
        while (!_pending.empty()) {
            // The closure leaves the queue before it runs, since running it can append further
            // closures.
            auto next = std::move(_pending.front());
            _pending.pop_front();
            next();
        }
        Record(RecordType::MessageEnd);
        return std::move(_out);
    }

private:
    // Objects, texts, inline records and the library record all draw from this sequence, so no
    // number is given out twice. The check comes before the increment, which would otherwise
    // overflow a signed integer.
    int32_t NextId() {
        if (_nextId == std::numeric_limits<int32_t>::max()) Fail("too many objects");
        return _nextId++;
    }

    void Record(RecordType type) { _out.push_back(static_cast<uint8_t>(type)); }
    void U8(uint8_t v) { _out.push_back(v); }

    template <typename T>
    void Fixed(T value) {
        using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
        // The shifts put the lowest byte first whatever the host's byte order: the int32_t 1
        // becomes 01 00 00 00. Floating-point values are written by their bit pattern. A type that
        // is not 4 or 8 bytes wide fails to compile in bit_cast.
        const auto bits = std::bit_cast<Bits>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) _out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }

    void I32(int32_t v) { Fixed(v); }

    void String(std::string_view text) {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
            Fail("text too long");
        if (!IsValidUtf8(text)) Fail("text is not valid UTF-8");
        // The prefix counts bytes, not characters, in groups of 7 bits with the lowest group
        // first; the high bit says that another group follows. A length of 300 gives AC 02: 300 &
        // 0x7F is 0x2C, plus 0x80, then 300 >> 7 is 2. An empty text is the single byte 00.
        auto length = static_cast<uint32_t>(text.size());
        while (length >= 0x80) {
            U8(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<uint8_t>(length));
        _out.insert(_out.end(), text.begin(), text.end());
    }

    // Counts are signed 32-bit numbers in the stream, so a larger size is refused before the cast
    // could change its value.
    int32_t Count(std::size_t n) {
        if (n > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) Fail("collection too large");
        return static_cast<int32_t>(n);
    }

    void EnsureGameLibrary() {
        // Zero means the record is not written yet, as ids start at 1. The record goes to the
        // current end of the buffer, so this must be called before starting a record that mentions
        // the library.
        if (_gameLibraryId != 0) return;
        _gameLibraryId = NextId();
        Record(RecordType::BinaryLibrary);
        I32(_gameLibraryId);
        String(GameLibrary);
    }

    // The class record's head: full metadata the first time a class appears, later only a
    // reference to that first record.
    void ClassHead(int32_t id, const ClassDef& def) {
        // One class may be written with different members (a dictionary without pairs), so the
        // metadata is known by its name and member list together.
        std::string layout = def.Name;
        // A dictionary without pairs gets the key of its name followed by Version, Comparer and
        // HashSize, each after a newline; with pairs, KeyValuePairs is added and the keys differ.
        // Member types are not part of the key, so definitions with the same name and member names
        // must also agree on types.
        for (const auto& member : def.Members) layout.append("\n").append(member.Name);
        if (const auto known = _metadata.find(layout); known != _metadata.end()) {
            // The stream is produced front to back, so the record referred to here is already in
            // it. Its id can be negative, as with pairs. The member values follow just as they do
            // after full metadata.
            Record(RecordType::ClassWithId);
            I32(id);
            I32(known->second);
            return;
        }
        // A list of game records is a system class, yet its items member is typed by a game class
        // and needs the library id. The library record must be complete before the class record
        // starts, or it would land in the middle of it.
        bool needsLibrary = def.InGameLibrary;
        for (const auto& member : def.Members) needsLibrary |= member.Type == BinaryType::Class;
        if (needsLibrary) EnsureGameLibrary();

        _metadata.emplace(std::move(layout), id);
        Record(def.InGameLibrary ? RecordType::ClassWithMembersAndTypes
                                 : RecordType::SystemClassWithMembersAndTypes);
        I32(id);
        String(def.Name);
        I32(Count(def.Members.size()));
        // Names, types and type details form three separate runs, each in member order. Strings,
        // objects and string arrays have no entry in the third run.
        for (const auto& member : def.Members) String(member.Name);
        for (const auto& member : def.Members) U8(static_cast<uint8_t>(member.Type));
        for (const auto& member : def.Members) {
            switch (member.Type) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    U8(static_cast<uint8_t>(member.Primitive));
                    break;
                case BinaryType::SystemClass:
                    String(member.ClassName);
                    break;
                case BinaryType::Class:
                    String(member.ClassName);
                    I32(_gameLibraryId);
                    break;
                default:
                    break;
            }
        }
        if (def.InGameLibrary) I32(_gameLibraryId);
    }

    // Equal texts are not shared: each call writes the text again under a new id.
    void InlineString(std::string_view text) {
        Record(RecordType::BinaryObjectString);
        I32(NextId());
        String(text);
    }

    void NullRecord() { Record(RecordType::ObjectNull); }

    // A reference member: the object gets its id now and is written after everything queued
    // before it, as the managed writer does.
    void Reference(std::function<void(int32_t)> write) {
        // Taking the id now lets the reference and the later record agree on it. The closure runs
        // after the caller has returned, so anything it captures by reference must live in the map
        // and not in a local variable.
        const int32_t id = NextId();
        Record(RecordType::MemberReference);
        I32(id);
        _pending.push_back([write = std::move(write), id] { write(id); });
    }

    // The default string comparer is one shared object, written once.
    void ComparerReference() {
        if (_comparerId != 0) {
            Record(RecordType::MemberReference);
            I32(_comparerId);
            return;
        }
        Reference([this](int32_t id) { ClassHead(id, ClassDef{ComparerClass(), false, {}}); });
        // Reference() takes exactly one id and only queues the closure, so the last id given out
        // is the comparer's. Later dictionaries then refer to that same object.
        _comparerId = _nextId - 1;
    }

    template <typename Map>
    void WriteDictionary(int32_t id, const Map& entries, bool withPairs) {
        constexpr bool boolValues = std::is_same_v<typename Map::mapped_type, bool>;
        const std::string_view valueType = boolValues ? BooleanType : ObjectType;
        ClassDef def{DictionaryClass(valueType),
                     false,
                     {{VersionMember, BinaryType::Primitive, PrimitiveType::Int32},
                      {ComparerMember, BinaryType::SystemClass, {}, ComparerClass()},
                      {HashSizeMember, BinaryType::Primitive, PrimitiveType::Int32}}};
        if (withPairs)
            def.Members.push_back({PairsMember, BinaryType::SystemClass, {}, PairClass(valueType) + "[]"});
        ClassHead(id, def);

        const int32_t count = Count(entries.size());
        I32(count);  // version: one change per entry added
        ComparerReference();
        I32(withPairs ? HashSize(entries.size()) : 0);
        if (!withPairs) return;
        // For a root map with the single entry a = 5 (int32_t), the dictionary has id 1, the
        // comparer 2, this array 3, the pair -4 and the key text 5. The boxed number takes no id.
        Reference([this, &entries, count, valueType](int32_t arrayId) {
            Record(RecordType::BinaryArray);
            I32(arrayId);
            U8(static_cast<uint8_t>(BinaryArrayType::Single));
            I32(1);  // rank
            I32(count);
            U8(static_cast<uint8_t>(BinaryType::SystemClass));
            String(PairClass(valueType));
            // A value member typed Boolean is followed by a bare byte. One typed object needs a
            // record for each value that tells its type.
            const ClassDef pairDef{
                PairClass(valueType),
                false,
                {{KeyMember, BinaryType::String},
                 boolValues ? MemberDef{ValueMember, BinaryType::Primitive, PrimitiveType::Boolean}
                            : MemberDef{ValueMember, BinaryType::Object}}};
            // The map yields its keys in sorted order, so the order of insertion never reaches the
            // stream.
            for (const auto& [key, value] : entries) {
                // Key/value pairs are value types, written inline with negative ids.
                ClassHead(-NextId(), pairDef);
                InlineString(key);
                if constexpr (boolValues) {
                    U8(value ? 1 : 0);
                } else {
                    ObjectValue(value);
                }
            }
        });
    }

    // Writes just the prefix. The caller must append the raw value right after it, in the width
    // that belongs to the type.
    void Primitive(PrimitiveType type) {
        Record(RecordType::MemberPrimitiveTyped);
        U8(static_cast<uint8_t>(type));
    }

    static uint64_t DateTimeBits(const DateTime& time) {
        // The kind occupies the top two bits, where the sign bits of a negative tick count would
        // overwrite it. A kind of 1 sets bit 62, and a kind of 2 sets bit 63.
        if (time.Ticks < 0 || time.Ticks > DateTime::MaxTicks) Fail("date-time outside the managed range");
        const auto kind = static_cast<uint64_t>(time.Kind);
        if (kind > static_cast<uint64_t>(DateTimeKind::Local)) Fail("unknown date-time kind");
        return static_cast<uint64_t>(time.Ticks) | (kind << DateTimeKindShift);
    }

    // A value in a member typed object: primitives boxed, texts inline, the rest referenced.
    void ObjectValue(const Value& value) {
        // Inside the visitor, v is the value held by the map and not a copy, which is why the
        // queued closures can keep a reference to it.
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, Null>) {
                    NullRecord();
                } else if constexpr (std::is_same_v<T, bool>) {
                    Primitive(PrimitiveType::Boolean);
                    U8(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, int32_t>) {
                    Primitive(PrimitiveType::Int32);
                    Fixed(v);
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    Primitive(PrimitiveType::Int64);
                    Fixed(v);
                } else if constexpr (std::is_same_v<T, float>) {
                    Primitive(PrimitiveType::Single);
                    Fixed(v);
                } else if constexpr (std::is_same_v<T, double>) {
                    Primitive(PrimitiveType::Double);
                    Fixed(v);
                } else if constexpr (std::is_same_v<T, DateTime>) {
                    const uint64_t bits = DateTimeBits(v);
                    Primitive(PrimitiveType::DateTime);
                    Fixed(bits);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    InlineString(v);
                } else if constexpr (std::is_same_v<T, StringBoolMap>) {
                    // StringBoolMap has no counterpart to HeldEntries, so an empty one is written
                    // without a pairs member.
                    Reference([this, &v](int32_t id) { WriteDictionary(id, v, !v.empty()); });
                } else if constexpr (std::is_same_v<T, StringList>) {
                    Reference([this, &v](int32_t id) { WriteStringList(id, v); });
                } else if constexpr (std::is_same_v<T, MaxTesters>) {
                    Reference([this, &v](int32_t id) { WriteMaxTesters(id, v); });
                } else {
                    // Makes a new alternative in Value a compile error until it gets a branch of
                    // its own.
                    static_assert(std::is_same_v<T, CrossPromo>);
                    Reference([this, &v](int32_t id) { WriteCrossPromo(id, v); });
                }
            },
            value);
    }

    // List<T> as its fields: the items array (exactly as long as the list), size and version.
    void ListHead(int32_t id, std::string className, MemberDef items) {
        // The caller must follow with three values in this order: the reference to the items, the
        // size and the version.
        ClassHead(id, ClassDef{std::move(className),
                               false,
                               {std::move(items),
                                {SizeMember, BinaryType::Primitive, PrimitiveType::Int32},
                                {ListVersionMember, BinaryType::Primitive, PrimitiveType::Int32}}});
    }

    void WriteStringList(int32_t id, const StringList& list) {
        ListHead(id, StringListClass(), {ItemsMember, BinaryType::StringArray});
        const int32_t count = Count(list.size());
        // An empty list still gets an array object, of length 0. The array is only queued here, so
        // the size and version below come before it in the stream.
        Reference([this, &list, count](int32_t arrayId) {
            Record(RecordType::ArraySingleString);
            I32(arrayId);
            I32(count);
            for (const auto& text : list) InlineString(text);
        });
        I32(count);
        I32(count);  // version: one change per element added
    }

    void NullableStringList(const std::optional<StringList>& list) {
        // A missing list and an empty one stay distinct: the first is a null record, the second a
        // list object with no elements.
        if (!list) return NullRecord();
        Reference([this, &list](int32_t id) { WriteStringList(id, *list); });
    }

    // List<R> of value records: the items are an array of R written inline, element by element.
    template <typename Item, typename WriteItem>
    void NullableRecordList(const std::optional<std::vector<Item>>& list, std::string_view record,
                            WriteItem writeItem) {
        if (!list) return NullRecord();
        // Both closures copy writeItem, because they run after this call has returned. The list is
        // queued first and queues its array when it runs, so the array's id is not taken until the
        // list itself is written.
        Reference([this, &list, record, writeItem](int32_t id) {
            ListHead(id, RecordListClass(record),
                     {ItemsMember, BinaryType::Class, {}, std::string(record) + "[]"});
            const int32_t count = Count(list->size());
            Reference([this, &list, record, writeItem, count](int32_t arrayId) {
                // The library id is part of the array record, so it has to exist before that
                // record starts.
                EnsureGameLibrary();
                Record(RecordType::BinaryArray);
                I32(arrayId);
                U8(static_cast<uint8_t>(BinaryArrayType::Single));
                I32(1);  // rank
                I32(count);
                U8(static_cast<uint8_t>(BinaryType::Class));
                String(record);
                I32(_gameLibraryId);
                // Items go straight into the array without references. Lists held by an item are
                // queued and follow later.
                for (const auto& item : *list) writeItem(item);
            });
            // The size, then the version, which counts one change per element.
            I32(count);
            I32(count);
        });
    }

    // Token and image records hold one text member.
    void TextRecord(std::string_view record, std::string_view member, const std::string& text) {
        // The id is negated as for pairs, since the record is a value type written in place. The
        // first record of a class brings full metadata; later ones need just a ClassWithId head
        // and their text.
        ClassHead(-NextId(), ClassDef{std::string(record), true, {{member, BinaryType::String}}});
        InlineString(text);
    }

    void WriteMaxTesters(int32_t id, const MaxTesters& testers) {
        ClassHead(id, ClassDef{std::string(MaxTestersClass),
                               true,
                               {{IdfasMember, BinaryType::SystemClass, {}, StringListClass()},
                                {GaidsMember, BinaryType::SystemClass, {}, StringListClass()}}});
        NullableStringList(testers.Idfas);
        NullableStringList(testers.Gaids);
    }

    void WriteCrossPromo(int32_t id, const CrossPromo& promo) {
        ClassHead(id,
                  ClassDef{std::string(CrossPromoClass),
                           true,
                           {{GamesMember, BinaryType::SystemClass, {}, RecordListClass(OtherGameClass)}}});
        NullableRecordList(promo.Games, OtherGameClass,
                           [this](const OtherGame& game) { WriteOtherGame(game); });
    }

    void WriteOtherGame(const OtherGame& game) {
        ClassHead(
            -NextId(),
            ClassDef{std::string(OtherGameClass),
                     true,
                     {{NameMember, BinaryType::String},
                      {IosTokensMember, BinaryType::SystemClass, {}, RecordListClass(IosTokensClass)},
                      {AndroidTokensMember, BinaryType::SystemClass, {}, RecordListClass(AndroidTokensClass)},
                      {LargeImagesMember, BinaryType::SystemClass, {}, RecordListClass(PromoImagesClass)},
                      {SmallImagesMember, BinaryType::SystemClass, {}, RecordListClass(PromoImagesClass)}}});
        // A missing name becomes a null record and an empty name a text of length 0, so the two
        // stay distinct.
        if (game.Name) {
            InlineString(*game.Name);
        } else {
            NullRecord();
        }
        NullableRecordList(game.IosTokens, IosTokensClass,
                           [this](const IosToken& t) { TextRecord(IosTokensClass, TokenMember, t.Token); });
        NullableRecordList(game.AndroidTokens, AndroidTokensClass, [this](const AndroidToken& t) {
            TextRecord(AndroidTokensClass, TokenMember, t.Token);
        });
        // Both image lists use the same list class and record class, so the one written later
        // refers back to the metadata of the earlier one.
        NullableRecordList(game.LargeImages, PromoImagesClass,
                           [this](const PromoImage& i) { TextRecord(PromoImagesClass, NameMember, i.Name); });
        NullableRecordList(game.SmallImages, PromoImagesClass,
                           [this](const PromoImage& i) { TextRecord(PromoImagesClass, NameMember, i.Name); });
    }

    std::vector<uint8_t> _out;
    // Starts at 1 so that 0 can mean "not written yet" in the two ids below.
    int32_t _nextId = 1;
    int32_t _gameLibraryId = 0;
    int32_t _comparerId = 0;
    std::map<std::string, int32_t> _metadata;  // class layout -> id of the record holding its metadata
    // Closures run first in, first out. They hold this Writer and references into the map, so they
    // are valid only during Write().
    std::deque<std::function<void()>> _pending;
};

}  // namespace

WriteResult WriteObjectMap(const ObjectMap& map) {
    WriteResult result;
    try {
        // Bytes is assigned only once Write() has returned, so a failure midway leaves it unset
        // and no partial stream gets out.
        result.Bytes = Writer().Write(map);
    } catch (const Failure& failure) {
        result.Error = failure.Reason;
    } catch (const std::exception& e) {
        // Takes errors from the standard library, such as running out of memory. The prefix tells
        // them from the reasons given to Fail().
        result.Error = std::string("map not written: ") + e.what();
    }
    return result;
}

}  // namespace platform::nrbf
