/*
 * Holds the numeric codes and name texts that go into an MS-NRBF stream as they stand.
 * NrbfWriter.cpp casts the enum values to single bytes and joins the type names with library names
 * into full generic class names, so changing a value here changes the bytes written.
 */
#pragma once

#include <cstdint>
#include <string_view>

// Record and type codes of the MS-NRBF format, and the managed names the store's graph uses.
namespace platform::nrbf::internal {

// The value is the byte that opens a record and tells how the rest is laid out. ClassWithId
// borrows the metadata of an earlier class record, while MemberReference points to an object by
// its id.
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// Describes how a member or array element is declared. Primitive and PrimitiveArray are followed
// by a PrimitiveType code, SystemClass by a class name, and Class by a class name and a library
// id.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Used both to declare a primitive member and to tag a boxed value after MemberPrimitiveTyped. The
// gap at 4 belongs to the format, so the codes must not be renumbered.
enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : uint8_t { Single = 0, Jagged = 1, Rectangular = 2 };

// Appears inside generic arguments. The system classes themselves are written without a library
// id.
inline constexpr std::string_view CoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// The library our records claim. Readers match records by simple class name, so any name serves.
inline constexpr std::string_view GameLibrary = "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The digit after the backtick is the number of generic arguments. The writer appends the
// arguments in brackets, so the constant alone is not a complete class name.
inline constexpr std::string_view DictionaryType = "System.Collections.Generic.Dictionary`2";
inline constexpr std::string_view ListType = "System.Collections.Generic.List`1";
inline constexpr std::string_view PairType = "System.Collections.Generic.KeyValuePair`2";
inline constexpr std::string_view ComparerType = "System.Collections.Generic.GenericEqualityComparer`1";
inline constexpr std::string_view StringType = "System.String";
inline constexpr std::string_view ObjectType = "System.Object";
inline constexpr std::string_view BooleanType = "System.Boolean";

// Serialization member names of the managed collections.
inline constexpr std::string_view VersionMember = "Version";
inline constexpr std::string_view ComparerMember = "Comparer";
inline constexpr std::string_view HashSizeMember = "HashSize";
inline constexpr std::string_view PairsMember = "KeyValuePairs";
inline constexpr std::string_view KeyMember = "key";
inline constexpr std::string_view ValueMember = "value";
inline constexpr std::string_view ItemsMember = "_items";
inline constexpr std::string_view SizeMember = "_size";
inline constexpr std::string_view ListVersionMember = "_version";

// Record class names and their members, as the managed records declare them.
inline constexpr std::string_view MaxTestersClass = "MaxTesters";
inline constexpr std::string_view IdfasMember = "idfas";
inline constexpr std::string_view GaidsMember = "gaids";
inline constexpr std::string_view CrossPromoClass = "CrossPromo";
inline constexpr std::string_view GamesMember = "Games";
inline constexpr std::string_view OtherGameClass = "OtherGame";
inline constexpr std::string_view NameMember = "Name";
inline constexpr std::string_view IosTokensMember = "iOSTokens";
inline constexpr std::string_view AndroidTokensMember = "AndroidTokens";
inline constexpr std::string_view LargeImagesMember = "LargeImages";
inline constexpr std::string_view SmallImagesMember = "SmallImages";
// Has the same text as the member of that name but is used as a class name; the two are separate
// so that either can change alone.
inline constexpr std::string_view IosTokensClass = "iOSTokens";
inline constexpr std::string_view AndroidTokensClass = "AndroidTokens";
inline constexpr std::string_view PromoImagesClass = "PromoImages";
inline constexpr std::string_view TokenMember = "Token";

// Sets the low 62 bits. For a value of 2^62 + 5 the mask gives 5 ticks, and shifting right by 62
// gives kind 1.
inline constexpr uint64_t DateTimeTicksMask = (uint64_t{1} << 62) - 1;
inline constexpr int DateTimeKindShift = 62;

}  // namespace platform::nrbf::internal
