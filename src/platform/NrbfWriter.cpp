#include "platform/Nrbf.h"
#include "platform/NrbfFormat.h"

#include "base/Text.h"

#include <fmt/core.h>

#include <bit>
#include <deque>
#include <limits>
#include <map>
#include <unordered_map>

namespace korvel::Nrbf {

namespace {

using Format::BinaryType;
using Format::Record;

struct WriteError {
    std::string message;
};

/// Writes one graph. Like BinaryFormatter it writes the root first and every other
/// object later at the top level, in the order they are first referred to, while members and
/// elements only refer to them; a string is written where it first occurs. So each object appears
/// once, whatever shares it, and deep graphs never deepen the stack.
class StreamWriter {
public:
    std::string Write(const Value& root) {
        const void* identity = Identity(root);
        if (!identity) {
            throw WriteError{
                fmt::format("the root must be an object or an array, not {}", Format::Describe(root))};
        }
        const std::int32_t rootId = IdOf(root);
        Byte(Record::SerializationHeader);
        Int32(rootId);
        Int32(-1); // header id: no remoting headers follow
        Int32(Format::MajorVersion);
        Int32(Format::MinorVersion);
        while (!pending.empty()) {
            auto [id, value] = std::move(pending.front());
            pending.pop_front();
            if (const auto* object = std::get_if<ClassPtr>(&value)) {
                WriteClass(id, **object);
            } else {
                WriteArray(id, *std::get<ArrayPtr>(value));
            }
        }
        Byte(Record::MessageEnd);
        return std::move(out);
    }

private:
    static const void* Identity(const Value& value) {
        if (const auto* object = std::get_if<ClassPtr>(&value)) {
            return object->get();
        }
        if (const auto* array = std::get_if<ArrayPtr>(&value)) {
            return array->get();
        }
        return nullptr;
    }

    /// The object's id; an object seen for the first time is queued to be written.
    std::int32_t IdOf(const Value& value) {
        const void* identity = Identity(value);
        const auto [found, added] = ids.try_emplace(identity, 0);
        if (added) {
            found->second = nextId++;
            pending.emplace_back(found->second, value);
        }
        Referred(identity, added);
        return found->second;
    }

    /// BinaryFormatter spends an id on each repeated reference, except one to the object
    /// it referred to last. Doing the same keeps our streams byte for byte like its, which the
    /// tests use to compare the two.
    void Referred(const void* identity, bool isNew) {
        if (!isNew && identity != lastReferred) {
            ++nextId;
        }
        lastReferred = identity;
    }

    void WriteClass(std::int32_t id, const ClassObject& object) {
        for (const auto& member : object.members) {
            if (auto misfit = Format::Misfit(member.type, member.value)) {
                throw WriteError{fmt::format("{}.{} holds {}", object.name, member.name, *misfit)};
            }
        }
        // The libraries that the class and its member types name come first.
        const std::int32_t libraryId = object.library.empty() ? 0 : LibraryId(object.library);
        for (const auto& member : object.members) {
            LibraryOf(member.type);
        }

        std::string key = object.name + '\n' + object.library;
        for (const auto& member : object.members) {
            key += fmt::format("\n{}\n{}\n{}\n{}", member.name, static_cast<int>(member.type.kind),
                               static_cast<int>(member.type.primitive), member.type.FullName());
            key += '\n' + member.type.library;
        }
        const auto [metadata, isNew] = metadataIds.try_emplace(std::move(key), id);
        if (!isNew) {
            // The same class again: its names and types are those of the earlier object.
            Byte(Record::ClassWithId);
            Int32(id);
            Int32(metadata->second);
        } else {
            Byte(object.library.empty() ? Record::SystemClassWithMembersAndTypes
                                        : Record::ClassWithMembersAndTypes);
            Int32(id);
            String(object.name);
            Int32(Count(object.members.size()));
            for (const auto& member : object.members) {
                String(member.name);
            }
            for (const auto& member : object.members) {
                Byte(Format::BinaryTypeOf(member.type.kind));
            }
            for (const auto& member : object.members) {
                TypeInfo(member.type);
            }
            if (!object.library.empty()) {
                Int32(libraryId);
            }
        }
        for (const auto& member : object.members) {
            Slot(member.type, member.value);
        }
    }

    void WriteArray(std::int32_t id, const ArrayObject& array) {
        for (std::size_t i = 0; i < array.elements.size(); ++i) {
            if (auto misfit = Format::Misfit(array.elementType, array.elements[i])) {
                throw WriteError{fmt::format("element {} of an array of {} is {}", i,
                                             array.elementType.FullName(), *misfit)};
            }
        }
        const std::int32_t length = Count(array.elements.size());
        switch (array.elementType.kind) {
        case Type::Kind::Primitive:
            Byte(Record::ArraySinglePrimitive);
            Int32(id);
            Int32(length);
            Byte(array.elementType.primitive);
            for (const auto& element : array.elements) {
                Primitive(array.elementType.primitive, element);
            }
            return;
        case Type::Kind::String:
            Byte(Record::ArraySingleString);
            Int32(id);
            Int32(length);
            break;
        case Type::Kind::Object:
            Byte(Record::ArraySingleObject);
            Int32(id);
            Int32(length);
            break;
        default:
            LibraryOf(array.elementType);
            Byte(Record::BinaryArray);
            Int32(id);
            Byte(array.elementType.IsArray() ? Format::ArrayShape::Jagged : Format::ArrayShape::Single);
            Int32(1); // rank
            Int32(length);
            Byte(Format::BinaryTypeOf(array.elementType.kind));
            TypeInfo(array.elementType);
            break;
        }
        // Runs of nulls are written as one record.
        for (std::size_t i = 0; i < array.elements.size();) {
            std::size_t nulls = 0;
            while (array.elementType.kind != Type::Kind::Primitive && i + nulls < array.elements.size() &&
                   Format::IsNull(array.elements[i + nulls])) {
                ++nulls;
            }
            if (nulls == 0) {
                Slot(array.elementType, array.elements[i]);
                ++i;
            } else if (nulls == 1) {
                Byte(Record::ObjectNull);
                ++i;
            } else if (nulls < 256) {
                Byte(Record::ObjectNullMultiple256);
                Byte(static_cast<std::uint8_t>(nulls));
                i += nulls;
            } else {
                Byte(Record::ObjectNullMultiple);
                Int32(Count(nulls));
                i += nulls;
            }
        }
    }

    /// A member's or an element's value, already known to fit `declared`.
    void Slot(const Type& declared, const Value& value) {
        if (declared.kind == Type::Kind::Primitive) {
            Primitive(declared.primitive, value);
        } else if (Format::IsNull(value)) {
            Byte(Record::ObjectNull);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            // Strings are values here, so equal strings may as well be one object.
            const auto [found, added] = stringIds.try_emplace(*text, 0);
            if (added) {
                found->second = nextId++;
                Byte(Record::BinaryObjectString);
                Int32(found->second);
                String(*text);
            } else {
                Byte(Record::MemberReference);
                Int32(found->second);
            }
            Referred(&found->first, added);
        } else if (Identity(value)) {
            Byte(Record::MemberReference);
            Int32(IdOf(value));
        } else {
            // A primitive where any object may stand says what it is.
            const PrimitiveType type = PrimitiveOf(value);
            Byte(Record::MemberPrimitiveTyped);
            Byte(type);
            Primitive(type, value);
        }
    }

    static PrimitiveType PrimitiveOf(const Value& value) {
        for (const PrimitiveType type :
             {PrimitiveType::Boolean, PrimitiveType::Double, PrimitiveType::Int32, PrimitiveType::Int64,
              PrimitiveType::Single, PrimitiveType::DateTime}) {
            if (Format::HoldsPrimitive(value, type)) {
                return type;
            }
        }
        throw WriteError{"a value that is no primitive"};
    }

    void Primitive(PrimitiveType type, const Value& value) {
        switch (type) {
        case PrimitiveType::Boolean:
            out += static_cast<char>(std::get<bool>(value) ? 1 : 0);
            return;
        case PrimitiveType::Int32:
            Int32(std::get<std::int32_t>(value));
            return;
        case PrimitiveType::Int64:
            Int64(std::get<std::int64_t>(value));
            return;
        case PrimitiveType::Single:
            Int32(std::bit_cast<std::int32_t>(std::get<float>(value)));
            return;
        case PrimitiveType::Double:
            Int64(std::bit_cast<std::int64_t>(std::get<double>(value)));
            return;
        case PrimitiveType::DateTime: {
            const DateTime time = std::get<DateTime>(value);
            if (time.ticks < 0 || time.ticks > Format::MaxDateTimeTicks) {
                throw WriteError{fmt::format("a DateTime of {} ticks is out of range", time.ticks)};
            }
            // Ticks in the low 62 bits, the kind in the top two.
            Int64(static_cast<std::int64_t>(static_cast<std::uint64_t>(time.ticks) |
                                            (static_cast<std::uint64_t>(time.kind) << 62)));
            return;
        }
        }
    }

    /// The extra information that follows the binary types of a class's members or an array.
    void TypeInfo(const Type& type) {
        switch (type.kind) {
        case Type::Kind::Primitive:
        case Type::Kind::PrimitiveArray:
            Byte(type.primitive);
            break;
        case Type::Kind::SystemClass:
            String(type.name);
            break;
        case Type::Kind::Class:
            String(type.name);
            Int32(LibraryId(type.library));
            break;
        default:
            break;
        }
    }

    void LibraryOf(const Type& type) {
        if (type.kind == Type::Kind::Class) {
            LibraryId(type.library);
        }
    }

    /// The id of a library, announced by a record the first time it is needed.
    std::int32_t LibraryId(const std::string& library) {
        const auto [found, added] = libraries.try_emplace(library, 0);
        if (added) {
            // Libraries and objects share one series of ids, as BinaryFormatter has it.
            found->second = nextId++;
            Byte(Record::BinaryLibrary);
            Int32(found->second);
            String(library);
        }
        return found->second;
    }

    static std::int32_t Count(std::size_t count) {
        if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw WriteError{fmt::format("{} elements are more than the format can count", count)};
        }
        return static_cast<std::int32_t>(count);
    }

    template <class Enum>
    void Byte(Enum value) {
        out += static_cast<char>(value);
    }
    void Int32(std::int32_t value) {
        for (int i = 0; i < 4; ++i) {
            out += static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
        }
    }
    void Int64(std::int64_t value) {
        for (int i = 0; i < 8; ++i) {
            out += static_cast<char>(static_cast<std::uint64_t>(value) >> (8 * i));
        }
    }
    /// UTF-8 bytes after their count in 7-bit groups, lowest first.
    void String(std::string_view text) {
        if (!Text::IsValidUtf8(text)) {
            throw WriteError{fmt::format("\"{}\" is not UTF-8", text)};
        }
        auto size = static_cast<std::uint32_t>(Count(text.size()));
        while (size >= 0x80) {
            out += static_cast<char>((size & 0x7f) | 0x80);
            size >>= 7;
        }
        out += static_cast<char>(size);
        out += text;
    }

    std::string out;
    std::int32_t nextId = 1;
    const void* lastReferred = nullptr;
    std::unordered_map<const void*, std::int32_t> ids;
    std::deque<std::pair<std::int32_t, Value>> pending;
    std::map<std::string, std::int32_t> libraries;
    std::unordered_map<std::string, std::int32_t> stringIds;
    /// The names and types of each class written so far, and the object that carried them.
    std::unordered_map<std::string, std::int32_t> metadataIds;
};

} // namespace

Result<std::string> Write(const Value& root) {
    try {
        return StreamWriter().Write(root);
    } catch (const WriteError& error) {
        return Failure{"object graph: " + error.message};
    }
}

} // namespace korvel::Nrbf
