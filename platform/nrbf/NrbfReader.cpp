/*
 * Decodes a serialized managed object stream into an ObjectMap in two passes. Parser walks the
 * bytes once and builds flat tables of objects and class metadata, in which values point to
 * objects by id, and checks at the end that every id it saw resolves. Converter then starts at the
 * root id and follows those ids through the finished tables, checking class names and member types
 * as it builds the values. Both passes count their work against fixed limits and stop at the first
 * problem by throwing Failure, which ReadObjectMap turns into an error text.
 */
#include "platform/nrbf/NrbfReader.h"

#include <bit>
#include <cstring>
#include <exception>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/nrbf/internal/Format.h"
#include "platform/nrbf/internal/TypeName.h"
#include "platform/text/Utf8.h"

namespace platform::nrbf {
namespace {

using namespace internal;

// Limits far above any store the system writes, low enough that hostile input stays cheap.
constexpr int MaxDepth = 32;                              // nested records, and references followed
constexpr std::size_t MaxObjects = 100'000;               // objects with an id in one stream
constexpr std::size_t MaxSlots = 1'000'000;               // members and array elements in one stream
// An object reached by several references is built anew for each of them, so a small table can
// describe a very large result; this bounds the work and MaxOutputBytes the copied text.
constexpr std::size_t MaxConversionSteps = 1'000'000;     // shared objects are converted once per use
constexpr std::size_t MaxOutputBytes = 64 * 1024 * 1024;  // text copied into the result

// Not derived from std::exception, so ReadObjectMap needs a handler of its own for it and can tell
// a refusal by this reader from a library error such as a failed allocation.
struct Failure {
    std::string Reason;
};

// Being noreturn, it may end a function or a switch branch that would otherwise have to return a
// value.
[[noreturn]] void Fail(std::string reason) {
    throw Failure{std::move(reason)};
}

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    std::size_t Remaining() const { return _bytes.size() - _pos; }
    std::size_t Position() const { return _pos; }

    uint8_t U8() {
        Need(1);
        return _bytes[_pos++];
    }

    // Puts the value together byte by byte, lowest first, so the result does not depend on the
    // machine's byte order: 01 02 00 00 gives 0x0201, which is 513. The size may be at most 8, or
    // the shift would leave the 64 bits.
    uint64_t Fixed(std::size_t size) {
        Need(size);
        uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i) value |= uint64_t{_bytes[_pos + i]} << (8 * i);
        _pos += size;
        return value;
    }

    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Fixed(4))); }

    // Refusing negative counts here lets callers cast the result to an unsigned size without it
    // turning into a huge one.
    int32_t Count(const char* what) {
        const int32_t n = I32();
        if (n < 0) Fail(std::string("negative ") + what);
        return n;
    }

    // A length-prefixed string: a 7-bit encoded byte count (at most 5 bytes) and UTF-8 bytes.
    std::string String() {
        // Each byte adds 7 bits, lowest group first, and its top bit says that another follows: AC
        // 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            if (i == 5) Fail("string length prefix too long");
            const uint8_t b = U8();
            // Four bytes have supplied 28 bits, so the fifth may add only 3 more, which keeps the
            // length at or below 0x7FFFFFFF.
            if (i == 4 && b > 0x07) Fail("string length out of range");
            length |= uint32_t{b & 0x7fu} << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        // Checked before the string is built, so a false length cannot cause a large allocation.
        Need(length);
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
        _pos += length;
        if (!IsValidUtf8(text)) Fail("string is not valid UTF-8");
        return text;
    }

private:
    // Compares with what is left instead of adding n to the position, a sum that could wrap around
    // for a large n.
    void Need(std::size_t n) const {
        if (Remaining() < n) Fail("stream ends inside a record");
    }

    std::span<const uint8_t> _bytes;
    std::size_t _pos = 0;
};

// A value in a member or element position: null, a primitive, or an object by id (whether
// written inline or referenced).
enum class SlotKind : uint8_t { Null, Primitive, Object };

// Holds an id rather than a pointer or table index, because a reference may come before the object
// it names and the tables move while they grow. A default slot is a null, which ReadElements
// relies on when it expands null runs.
struct Slot {
    SlotKind Kind = SlotKind::Null;
    PrimitiveType Primitive{};
    uint64_t Bits = 0;  // the primitive's little-endian bits
    int32_t Id = 0;
};

// The three vectors run in parallel, with one entry per member. Several objects can share one
// entry of this table, since a ClassWithId record names the metadata of an earlier class record
// instead of repeating it.
struct ClassMeta {
    TypeName Type;
    std::vector<std::string> Members;
    std::vector<BinaryType> Types;
    std::vector<PrimitiveType> Primitives;  // per member; meaningful for BinaryType::Primitive
};

enum class ObjectKind : uint8_t { String, Class, Array };

// Kind decides which of the other fields mean anything. Slots stays empty until all members or
// elements have been read, so it is complete only after parsing.
struct Object {
    ObjectKind Kind = ObjectKind::String;
    std::string Text;         // String
    std::size_t Meta = 0;     // Class: index into the metadata table
    std::vector<Slot> Slots;  // Class: member values in metadata order; Array: elements
};

// A size of 0 means unsupported. Callers must refuse it before they read, because a read of no
// bytes would succeed and yield a zero value.
std::size_t PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;  // Char, Decimal, or not a primitive value at all: never needed here
    }
}

// First pass: the records into a table of objects, every length checked.
class Parser {
public:
    explicit Parser(std::span<const uint8_t> bytes) : _in(bytes) {}

    // Reads the header, then records until MessageEnd, and leaves the checks on ids for last. It
    // must finish without a failure before a Converter is made from this parser.
    void Parse() {
        if (_in.U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            Fail("missing stream header");
        _rootId = _in.I32();
        _in.I32();  // header id: unused by object streams
        const int32_t major = _in.I32();
        const int32_t minor = _in.I32();
        if (major != 1 || minor != 0) Fail("unsupported format version");

        while (true) {
            const auto record = static_cast<RecordType>(_in.U8());
            // The one regular way out of the loop: a stream that stops earlier fails in U8, and
            // bytes after this record are not looked at.
            if (record == RecordType::MessageEnd) break;
            if (record == RecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            ReadObject(record, 0);
        }

        if (!_ids.contains(_rootId)) Fail("root object missing");
        // References may point forward to objects written later, so they can be checked only once
        // all records are read. Converter relies on this check when it looks ids up without
        // testing them.
        for (int32_t id : _references)
            if (!_ids.contains(id)) Fail("reference to an object that is never written");
        // A class record can name its library before the library's own record has come, so these
        // ids are also checked at the end.
        for (int32_t id : _libraryUses)
            if (!_libraries.contains(id)) Fail("reference to an undeclared library");
    }

    int32_t RootId() const { return _rootId; }
    const std::vector<Object>& Objects() const { return _objects; }
    const std::vector<ClassMeta>& Metas() const { return _metas; }
    const std::unordered_map<int32_t, std::size_t>& Ids() const { return _ids; }

private:
    void ReadLibrary() {
        const int32_t id = _in.I32();
        _in.String();
        if (!_libraries.insert(id).second) Fail("library id declared twice");
    }

    // Enters the object under its id and returns its index. Callers keep the index and not a
    // reference, since a later push_back may move the whole table.
    std::size_t AddObject(int32_t id, Object object) {
        if (id == 0) Fail("object id 0");
        if (_objects.size() >= MaxObjects) Fail("too many objects");
        if (!_ids.emplace(id, _objects.size()).second) Fail("object id used twice");
        _objects.push_back(std::move(object));
        return _objects.size() - 1;
    }

    void ChargeSlots(std::size_t n) {
        // The sum never passes MaxSlots, so the subtraction cannot go below zero, whereas adding n
        // first could overflow.
        if (n > MaxSlots - _slots) Fail("too many members and elements");
        _slots += n;
    }

    // An object record (top level or inline); returns its id.
    int32_t ReadObject(RecordType record, int depth) {
        // Top-level records have depth 0 and each inline one is a level deeper, so depth 32 is
        // still read and 33 refused. This bounds the recursion between ReadObject, ReadSlot and
        // the two methods that read members and elements.
        if (depth > MaxDepth) Fail("records nested too deeply");
        switch (record) {
            case RecordType::BinaryObjectString: {
                const int32_t id = _in.I32();
                Object object;
                object.Kind = ObjectKind::String;
                object.Text = _in.String();
                AddObject(id, std::move(object));
                return id;
            }
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                return ReadClass(record, depth);
            case RecordType::ClassWithId: {
                const int32_t id = _in.I32();
                const int32_t metadataId = _in.I32();
                // The metadata id is the object id of an earlier class record that carried its own
                // member list. Unlike object references it cannot point forward, because the
                // member layout is needed to read the bytes that follow.
                const auto meta = _metaById.find(metadataId);
                if (meta == _metaById.end()) Fail("class record refers to unknown metadata");
                ReadMembers(id, meta->second, depth);
                return id;
            }
            case RecordType::BinaryArray: {
                const int32_t id = _in.I32();
                if (_in.U8() != static_cast<uint8_t>(BinaryArrayType::Single))
                    Fail("unsupported array shape");
                if (_in.I32() != 1) Fail("single array with rank other than 1");
                const int32_t length = _in.Count("array length");
                const auto type = static_cast<BinaryType>(_in.U8());
                // ReadElements expects each element to start with a record type byte, which the
                // bare values of a primitive array do not have.
                if (type == BinaryType::Primitive || type == BinaryType::PrimitiveArray) {
                    Fail("unsupported array of primitives");
                }
                // Called to move past the type bytes and to note a library id; the element type
                // itself is not kept. Converter checks what the elements really are.
                ReadTypeInfo(type);
                ReadElements(id, length, depth);
                return id;
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const int32_t id = _in.I32();
                const int32_t length = _in.Count("array length");
                ReadElements(id, length, depth);
                return id;
            }
            default:
                // Also catches records that have no place here, such as a second header, or a
                // MessageEnd in a member position.
                Fail("unexpected record type " + std::to_string(static_cast<int>(record)));
        }
    }

    // Additional type information after a BinaryType; only what is needed to skip it and to
    // check library ids is kept.
    PrimitiveType ReadTypeInfo(BinaryType type) {
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                const auto primitive = static_cast<PrimitiveType>(_in.U8());
                // Refused while the metadata is read, so that ReadPrimitive later meets only types
                // with a known size.
                if (PrimitiveSize(primitive) == 0) Fail("unsupported primitive type");
                return primitive;
            }
            case BinaryType::SystemClass:
                _in.String();
                break;
            case BinaryType::Class:
                _in.String();
                // A class from a library is followed by that library's id, which a system class
                // does not have.
                _libraryUses.push_back(_in.I32());
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
            default:
                Fail("unknown member type");
        }
        // A placeholder that keeps ClassMeta's vectors the same length; it is not read for members
        // of other types.
        return PrimitiveType{};
    }

    // Reads a class record that brings its own metadata: id, name, member names, one type byte per
    // member, then the extra type details, and for ClassWithMembersAndTypes a library id. The
    // member values come last, and ReadMembers takes them.
    int32_t ReadClass(RecordType record, int depth) {
        const int32_t id = _in.I32();
        auto type = ParseTypeName(_in.String());
        if (!type) Fail("malformed class name");
        ClassMeta meta;
        meta.Type = std::move(*type);
        const int32_t count = _in.Count("member count");
        // Every member costs at least one byte of name and one of type.
        if (static_cast<std::size_t>(count) > _in.Remaining() / 2) Fail("member count beyond the stream");
        meta.Members.reserve(count);
        for (int32_t i = 0; i < count; ++i) meta.Members.push_back(_in.String());
        // All type bytes come before the first extra detail, so the two need separate loops;
        // merging them would read the stream out of order.
        for (int32_t i = 0; i < count; ++i) {
            const auto binaryType = static_cast<BinaryType>(_in.U8());
            if (static_cast<uint8_t>(binaryType) > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
                Fail("unknown member type");
            }
            meta.Types.push_back(binaryType);
        }
        for (int32_t i = 0; i < count; ++i) meta.Primitives.push_back(ReadTypeInfo(meta.Types[i]));
        if (record == RecordType::ClassWithMembersAndTypes) _libraryUses.push_back(_in.I32());

        // Stored before the members are read, because an inline member may be a ClassWithId record
        // that refers to this very class.
        _metas.push_back(std::move(meta));
        if (!_metaById.emplace(id, _metas.size() - 1).second) Fail("object id used twice");
        ReadMembers(id, _metas.size() - 1, depth);
        return id;
    }

    // Shared by records with their own metadata and by ClassWithId records. The metadata alone
    // tells how to read each value: a primitive member is bare bytes, while the others begin with
    // a record type.
    void ReadMembers(int32_t id, std::size_t metaIndex, int depth) {
        // Register first so that an inline member cannot claim the same id.
        const std::size_t index = AddObject(id, Object{ObjectKind::Class, {}, metaIndex, {}});
        const std::size_t count = _metas[metaIndex].Members.size();
        // Charged before the vector is reserved, so the limit also bounds that allocation.
        ChargeSlots(count);
        std::vector<Slot> slots;
        slots.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            // Fetched anew for each member, since an inline class read by ReadSlot can add to
            // _metas and move its elements, which would leave an older reference dangling.
            const ClassMeta& meta = _metas[metaIndex];
            if (meta.Types[i] == BinaryType::Primitive) {
                slots.push_back(ReadPrimitive(meta.Primitives[i]));
            } else {
                uint32_t nulls = 0;
                slots.push_back(ReadSlot(depth, nulls));
                // A run of nulls stands for several array elements, but a member takes one value.
                // A single null comes as ObjectNull, which leaves the count at 0.
                if (nulls != 0) Fail("null run outside an array");
            }
        }
        // Looked up by index only now, because inline objects may have moved the table in the
        // meantime.
        _objects[index].Slots = std::move(slots);
    }

    void ReadElements(int32_t id, int32_t length, int depth) {
        const std::size_t index = AddObject(id, Object{ObjectKind::Array, {}, 0, {}});
        ChargeSlots(static_cast<std::size_t>(length));
        std::vector<Slot> elements;
        // Only a first guess at the space needed. A null run of a few bytes can cover many
        // elements, so a length above the remaining byte count is valid and the vector then grows
        // as it fills.
        elements.reserve(std::min<std::size_t>(static_cast<std::size_t>(length), _in.Remaining()));
        while (elements.size() < static_cast<std::size_t>(length)) {
            uint32_t nulls = 0;
            Slot slot = ReadSlot(depth, nulls);
            if (nulls == 0) {
                elements.push_back(slot);
                continue;
            }
            // With a length of 5 and 3 elements read, a run of 2 completes the array and a run of
            // 3 is refused.
            if (nulls > static_cast<std::size_t>(length) - elements.size()) Fail("null run beyond the array");
            // The added slots are default ones, hence nulls.
            elements.resize(elements.size() + nulls);
        }
        _objects[index].Slots = std::move(elements);
    }

    // The caller must have made sure that the type has a size. The bits are kept raw here, and
    // Converter interprets them by type.
    Slot ReadPrimitive(PrimitiveType type) {
        Slot slot;
        slot.Kind = SlotKind::Primitive;
        slot.Primitive = type;
        slot.Bits = _in.Fixed(PrimitiveSize(type));
        if (type == PrimitiveType::Boolean && slot.Bits > 1) Fail("boolean other than 0 or 1");
        return slot;
    }

    // A record in a member or element position. A null run sets nulls instead of giving a slot.
    Slot ReadSlot(int depth, uint32_t& nulls) {
        auto record = static_cast<RecordType>(_in.U8());
        // Library records may stand directly before the value they belong to. They fill no slot,
        // so they are taken in until another record comes.
        while (record == RecordType::BinaryLibrary) {
            ReadLibrary();
            record = static_cast<RecordType>(_in.U8());
        }
        Slot slot;
        switch (record) {
            case RecordType::ObjectNull:
                return slot;
            case RecordType::ObjectNullMultiple256:
                nulls = _in.U8();
                if (nulls == 0) Fail("empty null run");
                return slot;
            case RecordType::ObjectNullMultiple: {
                const int32_t n = _in.I32();
                if (n <= 0) Fail("empty null run");
                nulls = static_cast<uint32_t>(n);
                return slot;
            }
            case RecordType::MemberReference:
                slot.Kind = SlotKind::Object;
                slot.Id = _in.I32();
                // Noted for the check at the end of Parse, since the object may not have been read
                // yet.
                _references.push_back(slot.Id);
                return slot;
            case RecordType::MemberPrimitiveTyped: {
                const auto type = static_cast<PrimitiveType>(_in.U8());
                if (PrimitiveSize(type) == 0) Fail("unsupported primitive type");
                return ReadPrimitive(type);
            }
            default:
                // The object is written in place. It goes into the table like a top-level one and
                // the slot keeps its id, so Converter sees no difference between inline and
                // referenced objects.
                slot.Kind = SlotKind::Object;
                slot.Id = ReadObject(record, depth + 1);
                return slot;
        }
    }

    ByteReader _in;
    int32_t _rootId = 0;
    std::vector<Object> _objects;
    std::vector<ClassMeta> _metas;
    // Leads from an object id to its index in _objects, while _metaById leads from the id of a
    // class record with its own metadata to an index in _metas. Such an id is in both maps.
    std::unordered_map<int32_t, std::size_t> _ids;
    std::unordered_map<int32_t, std::size_t> _metaById;
    std::unordered_set<int32_t> _libraries;
    std::vector<int32_t> _references;
    std::vector<int32_t> _libraryUses;
    std::size_t _slots = 0;
};

// Compares the whole name and the number of type arguments, but not the arguments themselves,
// which callers check separately.
bool IsSystemType(const TypeName& type, std::string_view name, std::size_t arguments) {
    return type.Name == name && type.Arguments.size() == arguments && type.ArrayRank == 0;
}

bool IsPlain(const TypeName& type, std::string_view name) {
    return type.Name == name && type.Arguments.empty() && type.ArrayRank == 0;
}

// A record type, matched by simple name whatever namespace or library the writer used.
bool IsRecord(const TypeName& type, std::string_view simpleName) {
    return type.SimpleName() == simpleName && type.Arguments.empty() && type.ArrayRank == 0;
}

// Second pass: the object table into values, following references.
class Converter {
public:
    // Keeps references to the parser's tables instead of copies, so the parser must outlive it and
    // have finished parsing: _active gets its size here, one flag per object.
    explicit Converter(const Parser& parser)
        : _objects(parser.Objects()), _metas(parser.Metas()), _ids(parser.Ids()), _active(_objects.size()) {}

    // Treats the root as if a slot referred to it, so it passes the same checks as a nested
    // object. The root must be a dictionary from string to object, and a repeated key fails the
    // whole read rather than replacing the earlier value.
    ObjectMap Root(int32_t rootId) {
        Slot root;
        root.Kind = SlotKind::Object;
        root.Id = rootId;
        ObjectMap map;
        const bool hadBuckets =
            ReadDictionary(root, 0, /*boolValues=*/false, [&](std::string key, const Slot& value, int depth) {
                if (!map.Entries.emplace(std::move(key), ToValue(value, depth)).second) Fail("duplicate key");
            });
        // Set when the dictionary had a bucket table but no pairs. One with a hash size of 0 also
        // gives an empty map, yet leaves this false.
        map.HeldEntries = map.Entries.empty() && hadBuckets;
        return map;
    }

private:
    // Marks an object as being converted, so that a reference back to it is a cycle.
    class Visit {
    public:
        Visit(Converter& converter, std::size_t index) : _converter(converter), _index(index) {
            // The mark covers only the time an object is being converted, so two members may share
            // an object, but an object may not contain itself. If this throws, the destructor does
            // not run and the outer visit's mark stays in place.
            if (_converter._active[index]) Fail("reference cycle");
            _converter._active[index] = true;
        }
        ~Visit() { _converter._active[_index] = false; }
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;

    private:
        Converter& _converter;
        std::size_t _index;
    };

    // The depth limit alone would not do: objects that refer several times to the next level
    // multiply the work at each level without forming a cycle.
    void Step() {
        if (++_steps > MaxConversionSteps) Fail("object graph too large");
    }

    // The common gate for following a slot: it checks the depth, refuses nulls and primitives, and
    // charges one step. Callers that accept null must test for it first.
    std::size_t IndexOf(const Slot& slot, int depth) {
        if (depth > MaxDepth) Fail("object graph nested too deeply");
        if (slot.Kind != SlotKind::Object) Fail("expected an object");
        Step();
        return _ids.at(slot.Id);  // every id was checked by the parser
    }

    const Object& ClassObject(std::size_t index) {
        const Object& object = _objects[index];
        if (object.Kind != ObjectKind::Class) Fail("expected a class object");
        return object;
    }

    const TypeName& TypeOf(const Object& object) const { return _metas[object.Meta].Type; }

    // Finds the value by name, so the order in which the writer listed the members does not
    // matter, and members not asked for are ignored. Slots and Members have the same length, as
    // ReadMembers adds one slot per member.
    const Slot& Member(const Object& object, std::string_view name) const {
        const ClassMeta& meta = _metas[object.Meta];
        for (std::size_t i = 0; i < meta.Members.size(); ++i)
            if (meta.Members[i] == name) return object.Slots[i];
        Fail("member " + std::string(name) + " missing from " + meta.Type.Name);
    }

    // Demands the exact type: an Int16 or Int64 is refused even when its value would fit.
    static int32_t Int32Of(const Slot& slot, std::string_view what) {
        if (slot.Kind != SlotKind::Primitive || slot.Primitive != PrimitiveType::Int32) {
            Fail(std::string(what) + " is not an Int32");
        }
        return static_cast<int32_t>(static_cast<uint32_t>(slot.Bits));
    }

    std::string Text(const Slot& slot, int depth) {
        const Object& object = _objects[IndexOf(slot, depth)];
        if (object.Kind != ObjectKind::String) Fail("expected a string");
        // Each copy counts, even of the same string object. With nothing else copied, a text of 1
        // MiB can be used 64 times, and the 65th use is refused.
        if (object.Text.size() > MaxOutputBytes - _outputBytes) Fail("strings too large");
        _outputBytes += object.Text.size();
        return object.Text;
    }

    std::optional<std::string> NullableText(const Slot& slot, int depth) {
        if (slot.Kind == SlotKind::Null) return std::nullopt;
        return Text(slot, depth);
    }

    // Dictionary<string, object> or Dictionary<string, bool>; calls onPair for each entry and
    // returns whether the dictionary had a bucket table.
    template <typename OnPair>
    bool ReadDictionary(const Slot& slot, int depth, bool boolValues, OnPair onPair) {
        // The levels follow the object graph: with the dictionary at depth d, its pair array is at
        // d + 1, a pair at d + 2, and keys and values at d + 3.
        const std::size_t index = IndexOf(slot, depth);
        Visit visit(*this, index);
        const Object& object = ClassObject(index);
        const TypeName& type = TypeOf(object);
        const std::string_view valueType = boolValues ? BooleanType : ObjectType;
        if (!IsSystemType(type, DictionaryType, 2) || !IsPlain(type.Arguments[0], StringType) ||
            !IsPlain(type.Arguments[1], valueType)) {
            Fail("unexpected class " + type.Name + " where a dictionary belongs");
        }
        // The value is dropped; the call makes sure that the member is there and is an Int32.
        Int32Of(Member(object, VersionMember), "dictionary version");
        CheckComparer(Member(object, ComparerMember), depth + 1);
        const int32_t hashSize = Int32Of(Member(object, HashSizeMember), "dictionary hash size");
        if (hashSize < 0) Fail("negative dictionary hash size");
        // Like the managed reader: without buckets the pairs are not looked at.
        if (hashSize == 0) return false;

        const Slot& pairsSlot = Member(object, PairsMember);
        if (pairsSlot.Kind == SlotKind::Null) Fail("dictionary without its pairs");
        const std::size_t pairsIndex = IndexOf(pairsSlot, depth + 1);
        // The array and each pair are marked too, so a value that leads back to any of them is
        // reported as a cycle instead of being followed.
        Visit pairsVisit(*this, pairsIndex);
        const Object& pairs = _objects[pairsIndex];
        if (pairs.Kind != ObjectKind::Array) Fail("dictionary pairs are not an array");
        for (const Slot& pairSlot : pairs.Slots) {
            if (pairSlot.Kind != SlotKind::Object) Fail("null dictionary pair");
            const std::size_t pairIndex = IndexOf(pairSlot, depth + 2);
            Visit pairVisit(*this, pairIndex);
            const Object& pair = ClassObject(pairIndex);
            const TypeName& pairType = TypeOf(pair);
            // The pair's own type arguments are checked as well, since the dictionary's class name
            // says nothing certain about the objects in its array.
            if (!IsSystemType(pairType, PairType, 2) || !IsPlain(pairType.Arguments[0], StringType) ||
                !IsPlain(pairType.Arguments[1], valueType)) {
                Fail("unexpected class " + pairType.Name + " where a dictionary pair belongs");
            }
            const Slot& key = Member(pair, KeyMember);
            if (key.Kind == SlotKind::Null) Fail("null dictionary key");
            // The value is passed on as a slot, unconverted, and the callback decides which types
            // it accepts and whether a repeated key is an error.
            onPair(Text(key, depth + 3), Member(pair, ValueMember), depth + 3);
        }
        return true;
    }

    // Only the default string comparer keeps the map's meaning (ordinal, case-sensitive keys).
    void CheckComparer(const Slot& slot, int depth) {
        if (slot.Kind == SlotKind::Null) Fail("dictionary without a comparer");
        // Only the comparer's class is looked at and none of its members followed, so no Visit is
        // needed.
        const Object& comparer = ClassObject(IndexOf(slot, depth));
        const TypeName& type = TypeOf(comparer);
        if (!IsSystemType(type, ComparerType, 1) || !IsPlain(type.Arguments[0], StringType)) {
            Fail("unexpected dictionary comparer " + type.Name);
        }
    }

    // List<T> with T a string (elementName empty) or a record of that simple name; calls
    // onElement for each of its first _size elements. Returns false for a null list.
    template <typename OnElement>
    bool ReadList(const Slot& slot, int depth, std::string_view elementName, OnElement onElement) {
        if (slot.Kind == SlotKind::Null) return false;
        const std::size_t index = IndexOf(slot, depth);
        Visit visit(*this, index);
        const Object& object = ClassObject(index);
        const TypeName& type = TypeOf(object);
        // Compares the list's declared element type. The elements themselves are checked by the
        // callbacks, because the class name does not bind what the array holds.
        const bool matches = IsSystemType(type, ListType, 1) &&
                             (elementName.empty() ? IsPlain(type.Arguments[0], StringType)
                                                  : IsRecord(type.Arguments[0], elementName));
        if (!matches) Fail("unexpected class " + type.Name + " where a list belongs");

        const int32_t size = Int32Of(Member(object, SizeMember), "list size");
        const Slot& itemsSlot = Member(object, ItemsMember);
        if (itemsSlot.Kind == SlotKind::Null) Fail("list without its items");
        const std::size_t itemsIndex = IndexOf(itemsSlot, depth + 1);
        Visit itemsVisit(*this, itemsIndex);
        const Object& items = _objects[itemsIndex];
        if (items.Kind != ObjectKind::Array) Fail("list items are not an array");
        // The array may be longer than the list, as spare capacity is written too: a size of 3
        // with 4 slots gives the first three elements. The sign is tested first, since the cast
        // would make a negative size huge.
        if (size < 0 || static_cast<std::size_t>(size) > items.Slots.size())
            Fail("list size beyond its items");
        for (int32_t i = 0; i < size; ++i) {
            // Comes on top of the step IndexOf charges for the element's object. A list of 3
            // strings read through Strings thus costs 8 steps: one for the list, one for its array
            // and two per string.
            Step();
            onElement(items.Slots[i], depth + 2);
        }
        return true;
    }

    template <typename Record>
    std::optional<std::vector<Record>> RecordList(const Slot& slot, int depth, std::string_view elementName,
                                                  std::string_view memberName) {
        // Builds records that consist of a single text, read from memberName. A null list gives
        // nullopt and an empty one an empty vector, whereas a null element is refused by IndexOf.
        std::vector<Record> list;
        const bool present = ReadList(slot, depth, elementName, [&](const Slot& element, int elementDepth) {
            const std::size_t index = IndexOf(element, elementDepth);
            Visit visit(*this, index);
            const Object& object = ClassObject(index);
            if (!IsRecord(TypeOf(object), elementName))
                Fail("unexpected class " + TypeOf(object).Name + " in a list");
            // Inside these value records a null text reads as empty.
            const Slot& text = Member(object, memberName);
            list.push_back(Record{NullableText(text, elementDepth + 1).value_or(std::string())});
        });
        if (!present) return std::nullopt;
        return list;
    }

    std::optional<StringList> Strings(const Slot& slot, int depth) {
        StringList list;
        const bool present = ReadList(slot, depth, {}, [&](const Slot& element, int elementDepth) {
            // StringList has no way to hold a null, so one is refused rather than turned into an
            // empty text.
            if (element.Kind == SlotKind::Null) Fail("null element in a string list");
            list.push_back(Text(element, elementDepth));
        });
        if (!present) return std::nullopt;
        return list;
    }

    // Takes the object already looked up, and relies on ToValue to hold the Visit that guards it
    // against cycles.
    MaxTesters ToMaxTesters(const Object& object, int depth) {
        MaxTesters testers;
        testers.Idfas = Strings(Member(object, IdfasMember), depth);
        testers.Gaids = Strings(Member(object, GaidsMember), depth);
        return testers;
    }

    // Looks up and marks its own object, unlike ToMaxTesters and ToCrossPromo, because it starts
    // from a list element. The members lie one level deeper, hence depth + 1.
    OtherGame ToOtherGame(const Slot& slot, int depth) {
        const std::size_t index = IndexOf(slot, depth);
        Visit visit(*this, index);
        const Object& object = ClassObject(index);
        if (!IsRecord(TypeOf(object), OtherGameClass))
            Fail("unexpected class " + TypeOf(object).Name + " as a game");
        OtherGame game;
        // A null name or list stays null in the result, but a member missing from the class fails
        // the read.
        game.Name = NullableText(Member(object, NameMember), depth + 1);
        game.IosTokens =
            RecordList<IosToken>(Member(object, IosTokensMember), depth + 1, IosTokensClass, TokenMember);
        game.AndroidTokens = RecordList<AndroidToken>(Member(object, AndroidTokensMember), depth + 1,
                                                      AndroidTokensClass, TokenMember);
        game.LargeImages = RecordList<PromoImage>(Member(object, LargeImagesMember), depth + 1,
                                                  PromoImagesClass, NameMember);
        game.SmallImages = RecordList<PromoImage>(Member(object, SmallImagesMember), depth + 1,
                                                  PromoImagesClass, NameMember);
        return game;
    }

    CrossPromo ToCrossPromo(const Object& object, int depth) {
        CrossPromo promo;
        std::vector<OtherGame> games;
        const bool present = ReadList(Member(object, GamesMember), depth, OtherGameClass,
                                      [&](const Slot& element, int elementDepth) {
                                          if (element.Kind == SlotKind::Null)
                                              Fail("null game in the cross-promotion list");
                                          games.push_back(ToOtherGame(element, elementDepth));
                                      });
        // Assigned only for a list that was there, so that a null list stays distinct from one
        // without games.
        if (present) promo.Games = std::move(games);
        return promo;
    }

    // Accepts fewer types than the parser can read. A Byte or Int16, for instance, is parsed so
    // that the stream stays in step, but is refused once it is used as a value.
    static Value FromPrimitive(const Slot& slot) {
        switch (slot.Primitive) {
            case PrimitiveType::Boolean:
                return slot.Bits != 0;
            case PrimitiveType::Int32:
                return static_cast<int32_t>(static_cast<uint32_t>(slot.Bits));
            case PrimitiveType::Int64:
                return static_cast<int64_t>(slot.Bits);
            case PrimitiveType::Single:
                // The bits are reinterpreted, not converted as a number: 0x3F800000 becomes 1.0f.
                return std::bit_cast<float>(static_cast<uint32_t>(slot.Bits));
            case PrimitiveType::Double:
                return std::bit_cast<double>(slot.Bits);
            case PrimitiveType::DateTime: {
                // Ticks and kind share the 64 bits, with the kind above the ticks, so the ticks
                // must be masked out before the range check.
                const auto ticks = static_cast<int64_t>(slot.Bits & DateTimeTicksMask);
                if (ticks > DateTime::MaxTicks) Fail("date-time beyond its range");
                // Kind 3 is how the runtime marks a local time in the ambiguous hour of a DST change.
                const auto kindBits = slot.Bits >> DateTimeKindShift;
                const DateTimeKind kind = kindBits == 0   ? DateTimeKind::Unspecified
                                          : kindBits == 1 ? DateTimeKind::Utc
                                                          : DateTimeKind::Local;
                return DateTime{ticks, kind};
            }
            default:
                Fail("unsupported value type " + std::to_string(static_cast<int>(slot.Primitive)));
        }
    }

    // Converts a value of the root map. The class of the object picks the result type, and a class
    // that matches none of the branches fails the whole read.
    Value ToValue(const Slot& slot, int depth) {
        switch (slot.Kind) {
            case SlotKind::Null:
                return Null{};
            case SlotKind::Primitive:
                return FromPrimitive(slot);
            case SlotKind::Object:
                break;
        }
        const std::size_t index = IndexOf(slot, depth);
        const Object& object = _objects[index];
        if (object.Kind == ObjectKind::String) return Text(slot, depth);
        if (object.Kind != ObjectKind::Class) Fail("unsupported value: an array");
        const TypeName& type = TypeOf(object);
        // A nested dictionary can only map strings to Booleans. ReadDictionary checks both type
        // arguments and refuses others, including a further string-to-object dictionary.
        if (IsSystemType(type, DictionaryType, 2)) {
            StringBoolMap map;
            ReadDictionary(slot, depth, /*boolValues=*/true, [&](std::string key, const Slot& value, int) {
                if (value.Kind != SlotKind::Primitive || value.Primitive != PrimitiveType::Boolean) {
                    Fail("dictionary value is not a Boolean");
                }
                if (!map.emplace(std::move(key), value.Bits != 0).second) Fail("duplicate key");
            });
            return map;
        }
        // Strings returns nullopt only for a null slot, which was handled above, so there is a
        // list to dereference. Lists of other element types fail inside ReadList.
        if (IsSystemType(type, ListType, 1)) return *Strings(slot, depth);
        // Marked only now, because ReadDictionary and ReadList mark the object themselves, and a
        // second mark on it would be taken for a cycle.
        Visit visit(*this, index);
        if (IsRecord(type, MaxTestersClass)) return ToMaxTesters(object, depth + 1);
        if (IsRecord(type, CrossPromoClass)) return ToCrossPromo(object, depth + 1);
        Fail("unexpected class " + type.Name);
    }

    const std::vector<Object>& _objects;
    const std::vector<ClassMeta>& _metas;
    const std::unordered_map<int32_t, std::size_t>& _ids;
    // One flag per entry of _objects, set while a Visit for that object is alive.
    std::vector<bool> _active;
    std::size_t _steps = 0;
    std::size_t _outputBytes = 0;
};

}  // namespace

// Reports failures through Error and lets no Failure or standard exception out. Map is assigned
// only after both passes have succeeded, so a stream that breaks off halfway leaves no partial
// map.
ReadResult ReadObjectMap(std::span<const uint8_t> bytes) {
    ReadResult result;
    try {
        Parser parser(bytes);
        parser.Parse();
        // The temporary Converter borrows the parser's tables and is gone by the end of this
        // statement, well before the parser.
        result.Map = Converter(parser).Root(parser.RootId());
    } catch (const Failure& failure) {
        result.Error = failure.Reason;
    } catch (const std::exception& e) {
        result.Error = std::string("stream refused: ") + e.what();
    }
    return result;
}

}  // namespace platform::nrbf
