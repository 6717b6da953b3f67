/*
 * Builds the types, class objects, arrays and generic lists of an object graph, and judges whether
 * a value may sit in a slot of a declared type. Types are plain values compared field by field, so
 * the factory functions fill them uniformly, and array and list names are derived from the
 * element's name. A list is an ordinary class object: MakeList and ListSchema lay out the same
 * three members, and ListItems checks that layout before it hands out the items. Misfit rests on
 * the same type comparison, and the Describe functions word its refusals.
 */
#include "platform/NrbfGraph.h"

#include "platform/NrbfFormat.h"

#include <fmt/core.h>

namespace korvel::Nrbf {

namespace {

// The library that holds the system's own types, as it is named inside generic type names.
constexpr std::string_view SystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// These names become part of array and list class names, so they are data that gets compared with
// a stream, not just text for messages. The "?" is reached only by a number outside the enum.
const char* PrimitiveName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
        return "System.Boolean";
    case PrimitiveType::Double:
        return "System.Double";
    case PrimitiveType::Int32:
        return "System.Int32";
    case PrimitiveType::Int64:
        return "System.Int64";
    case PrimitiveType::Single:
        return "System.Single";
    case PrimitiveType::DateTime:
        return "System.DateTime";
    }
    return "?";
}

} // namespace

// The factories give the fields a kind does not use the same fixed values each time. The defaulted
// operator== compares all four fields, so a stray value in an unused one would make two equal
// types differ.
Type Type::Of(PrimitiveType primitive) {
    return Type{Kind::Primitive, primitive, {}, {}};
}

Type Type::String() {
    return Type{Kind::String, PrimitiveType::Int32, {}, {}};
}

Type Type::Object() {
    return Type{Kind::Object, PrimitiveType::Int32, {}, {}};
}

Type Type::SystemClass(std::string name) {
    return Type{Kind::SystemClass, PrimitiveType::Int32, std::move(name), {}};
}

Type Type::Class(std::string name, std::string library) {
    return Type{Kind::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
}

// Only arrays of primitives, strings and Object have a kind of their own; other arrays are classes
// whose name ends in "[]". An array of Korvel.X stays in the library of Korvel.X. The element
// float[] falls to the default case, where its full name "System.Single[]" gives the system class
// "System.Single[][]".
Type Type::ArrayOf(const Type& element) {
    switch (element.kind) {
    case Kind::Primitive:
        return Type{Kind::PrimitiveArray, element.primitive, {}, {}};
    case Kind::String:
        return Type{Kind::StringArray, PrimitiveType::Int32, {}, {}};
    case Kind::Object:
        return Type{Kind::ObjectArray, PrimitiveType::Int32, {}, {}};
    case Kind::Class:
        return Class(element.name + "[]", element.library);
    default:
        return SystemClass(element.FullName() + "[]");
    }
}

std::string Type::FullName() const {
    switch (kind) {
    case Kind::Primitive:
        return PrimitiveName(primitive);
    case Kind::String:
        return "System.String";
    case Kind::Object:
        return "System.Object";
    case Kind::SystemClass:
    case Kind::Class:
        return name;
    case Kind::PrimitiveArray:
        return std::string(PrimitiveName(primitive)) + "[]";
    case Kind::StringArray:
        return "System.String[]";
    case Kind::ObjectArray:
        return "System.Object[]";
    }
    return name;
}

// Arrays of classes and arrays of arrays carry a class kind, so only the "[]" at the end of the
// name tells them from plain classes.
bool Type::IsArray() const {
    switch (kind) {
    case Kind::PrimitiveArray:
    case Kind::StringArray:
    case Kind::ObjectArray:
        return true;
    case Kind::SystemClass:
    case Kind::Class:
        return name.ends_with("[]");
    default:
        return false;
    }
}

// Searches in declaration order, so the first of two members with one name wins. The pointer leads
// into `members` and is good only until that vector changes or the object goes away.
const Value* ClassObject::Find(std::string_view memberName) const {
    for (const auto& member : members) {
        if (member.name == memberName) {
            return &member.value;
        }
    }
    return nullptr;
}

// Nothing here compares a member's value with its declared type; Format::Misfit is the function
// that does.
ClassPtr MakeClass(std::string name, std::string library, std::vector<Member> members) {
    return std::make_shared<ClassObject>(
        ClassObject{std::move(name), std::move(library), std::move(members)});
}

ArrayPtr MakeArray(Type elementType, std::vector<Value> elements) {
    return std::make_shared<ArrayObject>(ArrayObject{std::move(elementType), std::move(elements)});
}

// The element's library is part of the name. For Int32 the result is
// "System.Collections.Generic.List`1[[System.Int32, mscorlib, ...]]", while an element of kind
// Class brings its own library. Lists of equally named classes from two libraries are therefore
// different classes.
std::string ListClassName(const Type& element) {
    const std::string_view library = element.kind == Type::Kind::Class ? element.library : SystemLibrary;
    return fmt::format("System.Collections.Generic.List`1[[{}, {}]]", element.FullName(), library);
}

Type ListType(const Type& element) {
    return Type::SystemClass(ListClassName(element));
}

// Names, types and order must stay in step with MakeList, because the reader compares a class's
// members with its schema position by position.
ClassSchema ListSchema(const Type& element) {
    return ClassSchema{ListClassName(element),
                       {},
                       {{"_items", Type::ArrayOf(element)},
                        {"_size", Type::Of(PrimitiveType::Int32)},
                        {"_version", Type::Of(PrimitiveType::Int32)}}};
}

ClassPtr MakeList(const Type& element, std::vector<Value> items, std::size_t capacity) {
    // The count is taken before the padding below; afterwards items.size() would be the capacity.
    const auto count = static_cast<std::int32_t>(items.size());
    // With 3 items and a capacity of 8 the array gets 8 slots, the last 5 holding std::monostate,
    // and _size is 3. The maximum keeps a smaller capacity, such as the default 0, from cutting
    // items off.
    items.resize(std::max(capacity, items.size()));
    // The change counter ends where adding the items one by one would leave it.
    return MakeClass(ListClassName(element), {},
                     {{"_items", Type::ArrayOf(element), MakeArray(element, std::move(items))},
                      {"_size", Type::Of(PrimitiveType::Int32), count},
                      {"_version", Type::Of(PrimitiveType::Int32), count}});
}

// The span borrows the list's array without copying it or keeping it alive, so the list must
// outlive the span and its array must not be resized meanwhile.
Result<std::span<const Value>> ListItems(const Value& list) {
    const auto* object = std::get_if<ClassPtr>(&list);
    if (!object || !*object) {
        return Failure{fmt::format("expected a list, found {}", Format::Describe(list))};
    }
    const ClassObject& self = **object;
    const auto* items = self.Get<ArrayPtr>("_items");
    const auto* size = self.Get<std::int32_t>("_size");
    // Get returns a pointer to the stored ArrayPtr, which may itself be empty, so both levels are
    // tested before the array is used.
    if (!self.name.starts_with("System.Collections.Generic.List`1[[") || !self.library.empty() || !items ||
        !*items || !size) {
        return Failure{fmt::format("{} is not a list", self.name)};
    }
    const auto& elements = (*items)->elements;
    // The count and the array are separate members and may disagree. With 4 slots a _size of 3
    // yields the first three and a _size of 5 fails.
    if (*size < 0 || static_cast<std::size_t>(*size) > elements.size()) {
        return Failure{
            fmt::format("{}: a count of {} does not fit an array of {}", self.name, *size, elements.size())};
    }
    return std::span<const Value>(elements.data(), static_cast<std::size_t>(*size));
}

namespace Format {

// Misfit and Describe call this before they dereference a ClassPtr or ArrayPtr, so an empty
// pointer has to count as null here.
bool IsNull(const Value& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        return true;
    }
    if (const auto* object = std::get_if<ClassPtr>(&value)) {
        return !*object;
    }
    if (const auto* array = std::get_if<ArrayPtr>(&value)) {
        return !*array;
    }
    return false;
}

// The match is exact, with no widening: an Int32 does not pass as an Int64, and null passes as no
// primitive.
bool HoldsPrimitive(const Value& value, PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
        return std::holds_alternative<bool>(value);
    case PrimitiveType::Double:
        return std::holds_alternative<double>(value);
    case PrimitiveType::Int32:
        return std::holds_alternative<std::int32_t>(value);
    case PrimitiveType::Int64:
        return std::holds_alternative<std::int64_t>(value);
    case PrimitiveType::Single:
        return std::holds_alternative<float>(value);
    case PrimitiveType::DateTime:
        return std::holds_alternative<DateTime>(value);
    }
    return false;
}

// The order of the tests matters. Primitives come first because their slots cannot be null; then
// null fits everything else, which also makes the pointers below fit to dereference. A primitive
// value that reaches the end fits no other declared type than Object.
std::optional<std::string> Misfit(const Type& declared, const Value& value) {
    bool fits = false;
    if (declared.kind == Type::Kind::Primitive) {
        fits = HoldsPrimitive(value, declared.primitive);
    } else if (Format::IsNull(value) || declared.kind == Type::Kind::Object) {
        fits = true;
    } else if (std::holds_alternative<std::string>(value)) {
        fits = declared.kind == Type::Kind::String;
    } else if (const auto* object = std::get_if<ClassPtr>(&value)) {
        // A system class is recorded with an empty library, so an app class of the same name does
        // not pass for one.
        const bool sameLibrary = declared.kind == Type::Kind::Class ? (*object)->library == declared.library
                                                                    : (*object)->library.empty();
        fits = (declared.kind == Type::Kind::Class || declared.kind == Type::Kind::SystemClass) &&
               (*object)->name == declared.name && sameLibrary;
    } else if (const auto* array = std::get_if<ArrayPtr>(&value)) {
        // Rebuilding the array's type from its elements makes this one comparison. An array of
        // Single gives float[], which fits a float[] slot but not one declared as Object[].
        fits = Type::ArrayOf((*array)->elementType) == declared;
    }
    if (fits) {
        return std::nullopt;
    }
    return fmt::format("{} where {} is declared", Describe(value), Describe(declared));
}

// Handling null first lets the branches below dereference their pointers.
std::string Describe(const Value& value) {
    if (IsNull(value)) {
        return "null";
    }
    if (const auto* object = std::get_if<ClassPtr>(&value)) {
        return fmt::format("an object of class {}", (*object)->name);
    }
    if (const auto* array = std::get_if<ArrayPtr>(&value)) {
        return fmt::format("an array of {}", (*array)->elementType.FullName());
    }
    if (std::holds_alternative<std::string>(value)) {
        return "a string";
    }
    return std::visit(
        [](const auto& primitive) -> std::string {
            using T = std::decay_t<decltype(primitive)>;
            if constexpr (std::is_same_v<T, bool>) {
                return "a Boolean";
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                return "an Int32";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return "an Int64";
            } else if constexpr (std::is_same_v<T, float>) {
                return "a Single";
            } else if constexpr (std::is_same_v<T, double>) {
                return "a Double";
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return "a DateTime";
            } else {
                // std::visit needs a result for each alternative. Null, strings, class objects and
                // arrays have returned above, so none of them gets here.
                return "a value";
            }
        },
        value);
}

// The library is shown for Class so that a misfit between two classes of the same name can be told
// from the message.
std::string Describe(const Type& type) {
    switch (type.kind) {
    case Type::Kind::Class:
        return fmt::format("{} of library \"{}\"", type.name, type.library);
    default:
        return type.FullName();
    }
}

} // namespace Format

} // namespace korvel::Nrbf
