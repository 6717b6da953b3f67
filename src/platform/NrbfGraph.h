#pragma once

#include "base/DateTime.h"
#include "base/Result.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// The object graphs that the binary object-graph format (Nrbf.h) stores: class objects with named,
/// typed members, arrays and primitives. An object held in two places is one shared object: the
/// writer writes it once and refers to it by id, and the reader rebuilds the sharing.
namespace korvel::Nrbf {

/// The library that the app's own classes are recorded in. Streams name it, so it must never change.
inline constexpr const char* AppLibrary = "Korvel, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

/// The primitive types a graph may hold, numbered as the stream numbers them.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Double = 6,
    Int32 = 8,
    Int64 = 9,
    Single = 11,
    DateTime = 13
};

/// The declared type of a member or of an array's elements.
struct Type {
    enum class Kind : std::uint8_t {
        Primitive,      // a value of `primitive`, stored in place
        String,         // a string or null
        Object,         // anything
        SystemClass,    // a class of the system library called `name`, or an array of that name
        Class,          // a class called `name` of `library`, or an array of that name
        PrimitiveArray, // an array of `primitive`
        StringArray,
        ObjectArray,
    };
    Kind kind = Kind::Object;
    PrimitiveType primitive = PrimitiveType::Int32;
    /// The full type name, for SystemClass and Class: "Korvel.SerializableVec3", "System.Single[][]".
    std::string name;
    /// The library's full name, for Class: "Korvel, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null".
    std::string library;

    static Type Of(PrimitiveType primitive);
    static Type String();
    static Type Object();
    static Type SystemClass(std::string name);
    static Type Class(std::string name, std::string library);
    /// The type of an array of `element`: float[] from Single, "Korvel.X[]" from Korvel.X,
    /// "System.Single[][]" from float[].
    static Type ArrayOf(const Type& element);

    /// The name the stream gives the type: "System.Single", "Korvel.X", "System.Single[]".
    std::string FullName() const;
    /// Whether values of this type are arrays.
    bool IsArray() const;

    friend bool operator==(const Type&, const Type&) = default;
};

struct ClassObject;
struct ArrayObject;
using ClassPtr = std::shared_ptr<ClassObject>;
using ArrayPtr = std::shared_ptr<ArrayObject>;

/// A value in a graph; std::monostate is null. DateTime keeps its ticks and kind.
using Value = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                           DateTime, ClassPtr, ArrayPtr>;

struct Member {
    std::string name;
    Type type;
    Value value;
};

/// An instance of a class: its full type name, its library and its members in declaration order.
struct ClassObject {
    std::string name;
    /// The library's full name; empty for a class of the system library.
    std::string library;
    std::vector<Member> members;

    /// The value of the member called `memberName`, or nullptr when there is none.
    const Value* Find(std::string_view memberName) const;
    /// The member's value when it holds a T; nullptr when it is missing, null or of another type.
    template <class T>
    const T* Get(std::string_view memberName) const {
        const Value* value = Find(memberName);
        return value ? std::get_if<T>(value) : nullptr;
    }
};

/// A single-dimension array, zero-based. An array of arrays (float[][]) is an array whose element
/// type is itself an array type.
struct ArrayObject {
    Type elementType;
    std::vector<Value> elements;
};

ClassPtr MakeClass(std::string name, std::string library, std::vector<Member> members);
ArrayPtr MakeArray(Type elementType, std::vector<Value> elements);

/// What the reader accepts of a class: exactly these members, with these types, in this order.
struct ClassSchema {
    struct Field {
        std::string name;
        Type type;
    };
    std::string name;
    /// Empty for a class of the system library.
    std::string library;
    std::vector<Field> members;
};

// Generic lists are ordinary classes of the system library, called "System.Collections.Generic.List`1[[
// element type, its library]]", with the members _items (an array as long as the list's capacity,
// null beyond its count), _size (the count) and _version (a change counter nobody reads).

std::string ListClassName(const Type& element);
/// The declared type of a member that holds a list.
Type ListType(const Type& element);
ClassSchema ListSchema(const Type& element);
/// A list holding `items`, with room for `capacity` of them (never less than the count).
ClassPtr MakeList(const Type& element, std::vector<Value> items, std::size_t capacity = 0);
/// The items of a list: the first _size slots of its array. `list` must be a list object.
Result<std::span<const Value>> ListItems(const Value& list);

} // namespace korvel::Nrbf
