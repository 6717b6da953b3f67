#pragma once

#include "platform/NrbfGraph.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// The record and type numbers of the binary object-graph stream, shared by its writer and reader.
namespace korvel::Nrbf::Format {

enum class Record : std::uint8_t {
    SerializationHeader = 0,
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

/// How a member's or an array's type is announced.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class ArrayShape : std::uint8_t { Single = 0, Jagged = 1, Rectangular = 2 };

/// The latest time the format can hold: 9999-12-31 23:59:59.9999999.
constexpr std::int64_t MaxDateTimeTicks = 3'155'378'975'999'999'999;
constexpr std::int32_t MajorVersion = 1;
constexpr std::int32_t MinorVersion = 0;

inline BinaryType BinaryTypeOf(Type::Kind kind) {
    switch (kind) {
    case Type::Kind::Primitive:
        return BinaryType::Primitive;
    case Type::Kind::String:
        return BinaryType::String;
    case Type::Kind::Object:
        return BinaryType::Object;
    case Type::Kind::SystemClass:
        return BinaryType::SystemClass;
    case Type::Kind::Class:
        return BinaryType::Class;
    case Type::Kind::PrimitiveArray:
        return BinaryType::PrimitiveArray;
    case Type::Kind::StringArray:
        return BinaryType::StringArray;
    case Type::Kind::ObjectArray:
        return BinaryType::ObjectArray;
    }
    return BinaryType::Object;
}

/// Bytes that a value of the type takes in the stream.
inline std::size_t SizeOf(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
        return 1;
    case PrimitiveType::Int32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::Double:
    case PrimitiveType::DateTime:
        return 8;
    }
    return 8;
}

/// The primitive type of a stream's number, when it is one the graphs hold.
inline std::optional<PrimitiveType> PrimitiveTypeOf(std::uint8_t number) {
    switch (number) {
    case 1:
        return PrimitiveType::Boolean;
    case 6:
        return PrimitiveType::Double;
    case 8:
        return PrimitiveType::Int32;
    case 9:
        return PrimitiveType::Int64;
    case 11:
        return PrimitiveType::Single;
    case 13:
        return PrimitiveType::DateTime;
    default:
        return std::nullopt;
    }
}

/// Whether `value` is null: std::monostate or an empty pointer.
bool IsNull(const Value& value);

/// Whether `value` holds the C++ type of `type`.
bool HoldsPrimitive(const Value& value, PrimitiveType type);

/// Whether a slot declared as `declared` may hold `value`; the reason when it may not.
std::optional<std::string> Misfit(const Type& declared, const Value& value);

/// "Int32", "string", "class Korvel.X", "array of System.Single": for error messages.
std::string Describe(const Value& value);
std::string Describe(const Type& type);

} // namespace korvel::Nrbf::Format
