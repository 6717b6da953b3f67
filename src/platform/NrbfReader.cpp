/*
 * Rebuilds an object graph from its binary stream, accepting only classes that match a schema in
 * the caller's options. Records are read front to back; each object is registered under its id
 * before its contents are read, and each reference to an id is set aside as a fixup. Once the end
 * record is reached, CheckShape walks the graph as if the fixups were filled in, and Resolve then
 * checks their types and fills them. A failure at any of these steps is thrown as a ReadError,
 * which the free function Read turns into a Failure naming the byte, so a caller never receives a
 * half-built graph.
 */
#include "platform/Nrbf.h"
#include "platform/NrbfFormat.h"

#include "base/Text.h"

#include <fmt/core.h>

#include <bit>
#include <unordered_map>

namespace korvel::Nrbf {

namespace {

using Format::BinaryType;
using Format::Record;

// Thrown by StreamReader::Fail and caught in Read below. The offset counts bytes from the start of
// the stream.
struct ReadError {
    std::size_t offset;
    std::string message;
};

/// Where a value sits: a member of a class object or an element of an array.
struct Place {
    // Exactly one of `object` and `array` is set. Both are borrowed: the reader's `objects` map
    // owns the target, because it is registered before a Place to it is made.
    ClassObject* object = nullptr;
    ArrayObject* array = nullptr;
    // An index rather than a pointer to the slot, since an array's vector may move its elements
    // while it grows and fixups outlive that growth.
    std::size_t index = 0;

    Value& Slot() const { return object ? object->members[index].value : array->elements[index]; }
    const Type& Declared() const { return object ? object->members[index].type : array->elementType; }
    std::string Describe() const {
        if (object) {
            return fmt::format("{}.{}", object->name, object->members[index].name);
        }
        return fmt::format("element {} of an array of {}", index, array->elementType.FullName());
    }
};

/// A reference to an object by id, filled in once the whole stream is read: objects may be
/// referred to before they appear.
struct Fixup {
    // The slot stays null until Resolve fills it.
    Place place;
    std::int32_t id;
    // Where the reference record began, kept because errors about it come up after reading has
    // moved on.
    std::size_t offset;
};

/// Reads one stream. Every count is checked against the bytes left before anything is allocated
/// for it, except runs of nulls, which a few bytes can make long: together they may stand for at
/// most NullSlotsPerByte slots for each byte of the stream, plus NullSlotsBase.
class StreamReader {
public:
    // The reader keeps the view and a reference to the options, so both must outlive it. A stream
    // of 100 bytes may hold 100 * 4 + 65536 = 65936 slots in runs of nulls.
    StreamReader(std::string_view stream, const ReadOptions& options)
        : stream(stream), options(options), nullSlotsLeft(stream.size() * NullSlotsPerByte + NullSlotsBase) {}

    // Meant for one call per reader, since the position, the maps and the null budget are never
    // reset.
    Value Read() {
        // The header is 17 bytes: the record number, then the root id, header id, major and minor
        // version as four Int32s. Errors about the fields are reported at byte 1, where they
        // begin.
        if (Byte() != static_cast<std::uint8_t>(Record::SerializationHeader)) {
            Fail(0, "not an object-graph stream (no header)");
        }
        const std::int32_t rootId = Int32();
        Int32(); // header id: remoting headers, not used here
        const std::int32_t major = Int32();
        const std::int32_t minor = Int32();
        if (major != Format::MajorVersion || minor != Format::MinorVersion) {
            Fail(1, fmt::format("version {}.{} is not supported", major, minor));
        }
        for (bool end = false; !end;) {
            const std::size_t start = position;
            const auto record = static_cast<Record>(Byte());
            switch (record) {
            case Record::MessageEnd:
                end = true;
                break;
            case Record::BinaryLibrary:
                ReadLibrary();
                break;
            case Record::BinaryObjectString:
                ReadObjectString();
                break;
            case Record::ClassWithId:
            case Record::ClassWithMembers:
            case Record::SystemClassWithMembers:
            case Record::ClassWithMembersAndTypes:
            case Record::SystemClassWithMembersAndTypes:
                // Objects at the top level count as depth 1, and each object stored inline in
                // another adds one.
                ReadClass(record, 1);
                break;
            case Record::BinaryArray:
            case Record::ArraySinglePrimitive:
            case Record::ArraySingleObject:
            case Record::ArraySingleString:
                ReadArray(record, 1);
                break;
            default:
                Fail(start,
                     fmt::format("record type {} cannot stand at the top level", static_cast<int>(record)));
            }
        }
        // The end record must be the last byte, so data appended to a stream is refused rather
        // than ignored.
        if (position != stream.size()) {
            Fail(position, fmt::format("{} bytes follow the end of the stream", stream.size() - position));
        }
        // The root is looked up only now because its record may stand anywhere in the stream.
        // Strings are registered by id too, but a string cannot be the root.
        const auto root = objects.find(rootId);
        if (root == objects.end() || !(std::holds_alternative<ClassPtr>(root->second) ||
                                       std::holds_alternative<ArrayPtr>(root->second))) {
            Fail(1, fmt::format("the root object {} is not in the stream", rootId));
        }
        CheckShape();
        Resolve();
        return root->second;
    }

private:
    static constexpr std::size_t NullSlotsPerByte = 4;
    static constexpr std::size_t NullSlotsBase = 65536;

    [[noreturn]] static void Fail(std::size_t offset, std::string message) {
        throw ReadError{offset, std::move(message)};
    }

    std::size_t Remaining() const { return stream.size() - position; }

    // Every advance of `position` is preceded by this check or an equal one, so `position` never
    // passes the end and Remaining cannot wrap around.
    void Need(std::size_t bytes) const {
        if (bytes > Remaining()) {
            Fail(position, fmt::format("the stream ends {} bytes early", bytes - Remaining()));
        }
    }

    std::uint8_t Byte() {
        Need(1);
        return static_cast<std::uint8_t>(stream[position++]);
    }

    std::uint32_t UInt32() {
        Need(4);
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            // The lowest byte comes first: 10 27 00 00 in hexadecimal gives 0x2710, or 10000. The
            // inner cast matters where char is signed, as a byte of 0x80 or more would otherwise
            // spread its sign over the higher bits.
            value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(stream[position++])) << (8 * i);
        }
        return value;
    }

    std::int32_t Int32() { return static_cast<std::int32_t>(UInt32()); }

    std::uint64_t UInt64() {
        // The low half is read in a statement of its own because C++ does not fix which operand of
        // | is evaluated first.
        const std::uint64_t low = UInt32();
        return low | static_cast<std::uint64_t>(UInt32()) << 32;
    }

    /// A count that must be non-negative and fit in what is left, `bytesEach` bytes a unit.
    std::size_t Count(std::string_view what, std::size_t bytesEach) {
        // A count of 3 at 2 bytes a unit needs 6 bytes after the count itself. With `bytesEach` 0
        // only the sign is checked, and the caller has to set the upper limit.
        const std::size_t start = position;
        const std::int32_t count = Int32();
        if (count < 0) {
            Fail(start, fmt::format("a negative {} ({})", what, count));
        }
        if (static_cast<std::size_t>(count) * bytesEach > Remaining()) {
            Fail(start, fmt::format("{} {} cannot fit in the {} bytes left", what, count, Remaining()));
        }
        return static_cast<std::size_t>(count);
    }

    /// UTF-8 bytes after their count in 7-bit groups, lowest first.
    std::string String() {
        // Each length byte gives 7 bits, and its top bit says that another follows. AC 02 in
        // hexadecimal is 0x2C + (2 << 7) = 44 + 256 = 300.
        const std::size_t start = position;
        std::uint64_t size = 0;
        for (int shift = 0;; shift += 7) {
            // The fifth byte is read at shift 28, so a sixth is refused. Five groups make up to 35
            // bits, which is why `size` has 64.
            if (shift > 28) {
                Fail(start, "a string length longer than five bytes");
            }
            const std::uint8_t part = Byte();
            size |= static_cast<std::uint64_t>(part & 0x7f) << shift;
            if (!(part & 0x80)) {
                break;
            }
        }
        // Tested before the copy, as substr would silently shorten the text and `position` would
        // then run past the end.
        if (size > Remaining()) {
            Fail(start,
                 fmt::format("a string of {} bytes cannot fit in the {} bytes left", size, Remaining()));
        }
        std::string text(stream.substr(position, size));
        position += size;
        if (!Text::IsValidUtf8(text)) {
            Fail(start, "a string that is not UTF-8");
        }
        return text;
    }

    PrimitiveType PrimitiveTypeByte() {
        const std::size_t start = position;
        const std::uint8_t number = Byte();
        const auto type = Format::PrimitiveTypeOf(number);
        if (!type) {
            Fail(start, fmt::format("primitive type {} is not supported", number));
        }
        return *type;
    }

    Value Primitive(PrimitiveType type) {
        switch (type) {
        case PrimitiveType::Boolean:
            // Any byte other than 0 reads as true.
            return Byte() != 0;
        case PrimitiveType::Int32:
            return Int32();
        case PrimitiveType::Int64:
            return static_cast<std::int64_t>(UInt64());
        case PrimitiveType::Single:
            return std::bit_cast<float>(UInt32());
        case PrimitiveType::Double:
            return std::bit_cast<double>(UInt64());
        case PrimitiveType::DateTime: {
            const std::size_t start = position;
            const std::uint64_t raw = UInt64();
            // The low 62 bits are the ticks and the top two the kind, so the cast never gives a
            // negative number. 62 bits reach beyond the latest time, hence the separate range
            // check.
            const auto ticks = static_cast<std::int64_t>(raw & ((std::uint64_t{1} << 62) - 1));
            if (ticks > Format::MaxDateTimeTicks) {
                Fail(start, fmt::format("a DateTime of {} ticks is out of range", ticks));
            }
            // Kind 3 is a local time in the hour that a change from summer time repeats.
            const auto kind = raw >> 62;
            // A raw value of 2^62 + 5 has kind 1 and reads as 5 ticks in UTC. Kinds 2 and 3 both
            // become Local.
            return DateTime{ticks, kind == 0   ? DateTimeKind::Unspecified
                                   : kind == 1 ? DateTimeKind::Utc
                                               : DateTimeKind::Local};
        }
        }
        return std::monostate{};
    }

    /// The type of a member or of array elements: its binary type and the information after it.
    Type TypeInfo(std::uint8_t binaryType, std::size_t start) {
        // What follows depends on the type: one byte for a primitive or an array of primitives, a
        // name for a system class, a name and a library id for a class, and nothing for the rest.
        // Each call moves `position`, so calls must come in stream order.
        switch (static_cast<BinaryType>(binaryType)) {
        case BinaryType::Primitive:
            return Type::Of(PrimitiveTypeByte());
        case BinaryType::String:
            return Type::String();
        case BinaryType::Object:
            return Type::Object();
        case BinaryType::SystemClass:
            return Type::SystemClass(String());
        case BinaryType::Class: {
            // The name precedes the library id in the stream. As two arguments of one call they
            // could be read in either order.
            std::string name = String();
            return Type::Class(std::move(name), Library(Int32()));
        }
        case BinaryType::ObjectArray:
            return Type::ArrayOf(Type::Object());
        case BinaryType::StringArray:
            return Type::ArrayOf(Type::String());
        case BinaryType::PrimitiveArray:
            return Type::ArrayOf(Type::Of(PrimitiveTypeByte()));
        }
        Fail(start, fmt::format("unknown binary type {}", binaryType));
    }

    const std::string& Library(std::int32_t id) {
        const auto found = libraries.find(id);
        if (found == libraries.end()) {
            // Relies on the caller having just read the id, so that its four bytes end at
            // `position`.
            Fail(position - 4, fmt::format("library {} is not defined before its use", id));
        }
        return found->second;
    }

    void ReadLibrary() {
        const std::size_t start = position;
        const std::int32_t id = Int32();
        // emplace leaves an existing entry alone and reports false, so a second definition fails
        // instead of changing what the id means.
        if (!libraries.emplace(id, String()).second) {
            Fail(start, fmt::format("library {} is defined twice", id));
        }
    }

    // Class objects, arrays and strings share one range of ids, so a string may not reuse the id
    // of an array.
    void Register(std::int32_t id, std::size_t start, Value value) {
        if (!objects.emplace(id, std::move(value)).second) {
            Fail(start, fmt::format("object {} is defined twice", id));
        }
    }

    std::string ReadObjectString() {
        const std::size_t start = position;
        const std::int32_t id = Int32();
        std::string text = String();
        // The map keeps its own copy for later references. At the top level the returned text is
        // dropped and the string can be reached only by its id.
        Register(id, start, text);
        return text;
    }

    // Reading recurses once for each nested object, so this limit also bounds how much of the call
    // stack a stream can use.
    void CheckDepth(int depth, std::size_t start) const {
        if (depth > options.maxDepth) {
            Fail(start, fmt::format("objects nest more than {} deep", options.maxDepth));
        }
    }

    // The match is exact: name, library, and each member's name and type in order. The returned
    // reference points into `options.classes`; `metadata` stores its address, which holds for as
    // long as the options stay unchanged.
    const ClassSchema& Expected(const std::string& name, const std::string& library,
                                const std::vector<ClassSchema::Field>& members, std::size_t start) const {
        const ClassSchema* schema = nullptr;
        for (const auto& candidate : options.classes) {
            if (candidate.name == name && candidate.library == library) {
                schema = &candidate;
            }
        }
        if (!schema) {
            Fail(start, library.empty()
                            ? fmt::format("unexpected class \"{}\"", name)
                            : fmt::format("unexpected class \"{}\" of library \"{}\"", name, library));
        }
        if (members.size() != schema->members.size()) {
            Fail(start, fmt::format("class {} has {} members instead of {}", name, members.size(),
                                    schema->members.size()));
        }
        for (std::size_t i = 0; i < members.size(); ++i) {
            const auto& expected = schema->members[i];
            if (members[i].name != expected.name || !(members[i].type == expected.type)) {
                Fail(start,
                     fmt::format("class {}: member {} is \"{}\" of type {} instead of \"{}\" of type {}",
                                 name, i, members[i].name, Format::Describe(members[i].type), expected.name,
                                 Format::Describe(expected.type)));
            }
        }
        return *schema;
    }

    ClassPtr ReadClass(Record record, int depth) {
        // The caller has already consumed the record byte, so the record starts one byte back.
        const std::size_t start = position - 1;
        CheckDepth(depth, start);
        const std::int32_t id = Int32();
        const ClassSchema* schema = nullptr;
        if (record == Record::ClassWithId) {
            // The record holds only its own id and the id of an earlier object whose class it
            // shares. That object must have carried the names and types itself, since only such
            // objects enter `metadata`.
            const std::int32_t metadataId = Int32();
            const auto found = metadata.find(metadataId);
            if (found == metadata.end()) {
                Fail(start,
                     fmt::format("object {} borrows the class of object {}, which is not defined before it",
                                 id, metadataId));
            }
            schema = found->second;
        } else if (record == Record::ClassWithMembers || record == Record::SystemClassWithMembers) {
            Fail(start, "classes without member types are not supported");
        } else {
            const std::string name = String();
            // The expected classes bound what the record may announce before it is read.
            std::size_t mostMembers = 0;
            // The library id comes at the end of the record, so this first test goes by name alone
            // and takes the largest member count among the schemas of that name. Expected makes
            // the full comparison later.
            bool known = false;
            for (const auto& candidate : options.classes) {
                if (candidate.name == name) {
                    known = true;
                    mostMembers = std::max(mostMembers, candidate.members.size());
                }
            }
            if (!known) {
                Fail(start, fmt::format("unexpected class \"{}\"", name));
            }
            // Each member takes at least 2 bytes here: one for the length of its name and one for
            // its binary type.
            const std::size_t count = Count("member count", 2);
            if (count > mostMembers) {
                Fail(start, fmt::format("class {} has {} members instead of {}", name, count, mostMembers));
            }
            std::vector<ClassSchema::Field> members(count);
            // The record lists all names, then all binary type bytes, then the extra information
            // of the types that have some. The three loops follow that layout and cannot be
            // merged.
            for (auto& member : members) {
                member.name = String();
            }
            std::vector<std::uint8_t> binaryTypes(count);
            for (auto& binaryType : binaryTypes) {
                binaryType = Byte();
            }
            for (std::size_t i = 0; i < count; ++i) {
                members[i].type = TypeInfo(binaryTypes[i], start);
            }
            // Only a record of an app class ends with a library id. A system class keeps an empty
            // library, as its schema does.
            const std::string library =
                record == Record::ClassWithMembersAndTypes ? Library(Int32()) : std::string();
            schema = &Expected(name, library, members, start);
            // Stored before the members are read, so an object nested inside this one may already
            // borrow its class. A repeated id leaves the old entry in place and then fails in
            // Register.
            metadata.emplace(id, schema);
        }
        // Each member's value takes at least a byte.
        if (schema->members.size() > Remaining()) {
            Fail(start, fmt::format("{} members of {} cannot fit in the {} bytes left",
                                    schema->members.size(), schema->name, Remaining()));
        }
        auto object = std::make_shared<ClassObject>();
        object->name = schema->name;
        object->library = schema->library;
        object->members.reserve(schema->members.size());
        // All slots exist as nulls before the first value is read. A null record can then leave
        // its slot alone, and the member vector never grows while Places refer to it.
        for (const auto& field : schema->members) {
            object->members.push_back(Member{field.name, field.type, std::monostate{}});
        }
        // Registered before its members are read, so the map already owns the object when fixups
        // keep a raw pointer to it.
        Register(id, start, object);
        for (std::size_t i = 0; i < object->members.size(); ++i) {
            // A room of 0 tells ReadSlot that this is a member, where a run of nulls is refused.
            ReadSlot(Place{object.get(), nullptr, i}, depth, 0);
        }
        return object;
    }

    ArrayPtr ReadArray(Record record, int depth) {
        const std::size_t start = position - 1;
        CheckDepth(depth, start);
        const std::int32_t id = Int32();
        auto array = std::make_shared<ArrayObject>();
        std::int32_t length = 0;
        switch (record) {
        case Record::ArraySinglePrimitive:
            // The length comes before the element type, so it can be checked against the bytes
            // left only after the switch.
            length = Int32();
            array->elementType = Type::Of(PrimitiveTypeByte());
            break;
        case Record::ArraySingleString:
            length = Int32();
            array->elementType = Type::String();
            break;
        case Record::ArraySingleObject:
            length = Int32();
            array->elementType = Type::Object();
            break;
        default: {
            // This record spells out shape, rank, length and element type. A jagged array is read
            // just like a single one, because its element type already says that the elements are
            // arrays.
            const std::uint8_t shape = Byte();
            if (shape != static_cast<std::uint8_t>(Format::ArrayShape::Single) &&
                shape != static_cast<std::uint8_t>(Format::ArrayShape::Jagged)) {
                Fail(start,
                     fmt::format("array shape {} is not supported (only single and jagged arrays)", shape));
            }
            const std::int32_t rank = Int32();
            if (rank != 1) {
                Fail(start, fmt::format("arrays of rank {} are not supported", rank));
            }
            length = Int32();
            const std::size_t typeStart = position;
            array->elementType = TypeInfo(Byte(), typeStart);
            break;
        }
        }
        if (length < 0) {
            Fail(start, fmt::format("an array of negative length {}", length));
        }
        const auto size = static_cast<std::size_t>(length);
        const Type& elementType = array->elementType;
        // Primitive elements are stored bare, so their size is known exactly: 1000 Doubles need
        // 8000 bytes. Other elements take at least a byte each unless a run of nulls covers them,
        // so their number is limited by the bytes left plus the null budget.
        if (elementType.kind == Type::Kind::Primitive) {
            if (size * Format::SizeOf(elementType.primitive) > Remaining()) {
                Fail(start, fmt::format("an array of {} {} cannot fit in the {} bytes left", size,
                                        elementType.FullName(), Remaining()));
            }
        } else if (size > Remaining() + nullSlotsLeft) {
            Fail(start,
                 fmt::format("an array of {} elements cannot fit in the {} bytes left", size, Remaining()));
        }
        Register(id, start, array);
        if (elementType.kind == Type::Kind::Primitive) {
            array->elements.reserve(size);
            for (std::size_t i = 0; i < size; ++i) {
                array->elements.push_back(Primitive(elementType.primitive));
            }
            return array;
        }
        // The vector grows as elements arrive, so a false length costs no memory.
        array->elements.reserve(std::min<std::size_t>(size, 4096));
        while (array->elements.size() < size) {
            const std::size_t index = array->elements.size();
            // The slot has to exist, as null, before ReadSlot writes to it through its index.
            array->elements.emplace_back();
            const std::size_t nulls = ReadSlot(Place{nullptr, array.get(), index}, depth, size - index);
            if (nulls > 1) {
                // A run of 5 nulls at index 2 makes the vector 7 long; the run's first slot was
                // added above. ReadSlot keeps the run within the slots left, so the array never
                // exceeds `size`.
                array->elements.resize(index + nulls);
            }
        }
        return array;
    }

    /// Reads the value of one member or element. Inside an array (`room` > 0) a run of nulls may
    /// fill up to `room` slots; returns how many slots the value filled.
    std::size_t ReadSlot(const Place& place, int depth, std::size_t room) {
        const Type& declared = place.Declared();
        // A slot declared as primitive has no record number in front of its value, so no byte may
        // be read as one here.
        if (declared.kind == Type::Kind::Primitive) {
            place.Slot() = Primitive(declared.primitive);
            return 1;
        }
        std::size_t start = position;
        auto record = static_cast<Record>(Byte());
        // Library definitions may stand right before the value that needs them. They fill no slot,
        // so reading goes on to the next record.
        while (record == Record::BinaryLibrary) {
            ReadLibrary();
            start = position;
            record = static_cast<Record>(Byte());
        }
        Value value;
        switch (record) {
        case Record::ObjectNull:
            // The slot is already null, both for members and for array elements.
            return 1;
        case Record::ObjectNullMultiple256:
        case Record::ObjectNullMultiple: {
            if (room == 0) {
                Fail(start, fmt::format("a run of nulls in {}", place.Describe()));
            }
            // The long form has an Int32 count, the short form a single byte. Nulls take no bytes
            // of their own, so Count checks only the sign and the two tests below set the limits.
            const std::size_t nulls = record == Record::ObjectNullMultiple256 ? Byte() : Count("null run", 0);
            if (nulls == 0 || nulls > room) {
                Fail(start, fmt::format("a run of {} nulls where {} slots are left", nulls, room));
            }
            if (nulls > nullSlotsLeft) {
                Fail(start, "more nulls than a stream of this size may hold");
            }
            // The budget is shared by all arrays of the stream and never refilled. A single
            // ObjectNull is not charged, since it costs a byte itself.
            nullSlotsLeft -= nulls;
            return nulls;
        }
        case Record::MemberReference:
            // The target may not have been read yet, so the check against the declared type is
            // left to Resolve.
            fixups.push_back(Fixup{place, Int32(), start});
            return 1;
        case Record::BinaryObjectString:
            value = ReadObjectString();
            break;
        case Record::MemberPrimitiveTyped:
            // A primitive with its type in front is a boxed value. Primitive slots have returned
            // above, so Misfit lets it through only where Object is declared.
            value = Primitive(PrimitiveTypeByte());
            break;
        case Record::ClassWithId:
        case Record::ClassWithMembers:
        case Record::SystemClassWithMembers:
        case Record::ClassWithMembersAndTypes:
        case Record::SystemClassWithMembersAndTypes:
            value = ReadClass(record, depth + 1);
            break;
        case Record::BinaryArray:
        case Record::ArraySinglePrimitive:
        case Record::ArraySingleObject:
        case Record::ArraySingleString:
            value = ReadArray(record, depth + 1);
            break;
        default:
            Fail(start, fmt::format("record type {} cannot stand in {}", static_cast<int>(record),
                                    place.Describe()));
        }
        // Values stored inline are checked here, before they reach the slot; those reached by
        // reference are checked in Resolve by the same rule.
        if (auto misfit = Format::Misfit(declared, value)) {
            Fail(start, fmt::format("{} holds {}", place.Describe(), *misfit));
        }
        place.Slot() = std::move(value);
        return 1;
    }

    /// Refuses cycles and chains of objects deeper than allowed, before any reference is filled in:
    /// a cycle of shared objects would never be freed.
    void CheckShape() {
        // Slot addresses can serve as keys only now, when reading is over and no vector grows any
        // more.
        for (const auto& fixup : fixups) {
            pendingIds.emplace(&fixup.place.Slot(), &fixup);
        }
        // The walk starts from each registered object, not just the root, so a cycle that the root
        // does not reach is found as well.
        for (const auto& [id, value] : objects) {
            Height(value, 1, 0);
        }
    }

    /// The length of the longest chain of objects that starts at `node`, which the stream refers
    /// to at `offset`.
    int Height(const Value& node, int depth, std::size_t offset) {
        const void* identity = nullptr;
        if (const auto* object = std::get_if<ClassPtr>(&node)) {
            identity = object->get();
        } else if (const auto* array = std::get_if<ArrayPtr>(&node)) {
            identity = array->get();
        } else {
            // Nulls, strings and primitives hold no other objects and end a chain with length 0.
            return 0;
        }
        // An entry of -1 marks an object whose walk is still under way. If A holds B and B refers
        // to A, the walk meets A again at -1 and fails. A finished object returns its stored
        // height, so shared objects are walked only once.
        const auto [known, added] = heights.try_emplace(identity, -1);
        if (!added) {
            if (known->second < 0) {
                Fail(offset, "an object contains itself");
            }
            return known->second;
        }
        // Stops the recursion itself before it goes too deep; the test after the walk covers
        // chains that are not walked again.
        if (depth > options.maxDepth) {
            Fail(offset, fmt::format("objects nest more than {} deep", options.maxDepth));
        }
        int height = 0;
        auto visit = [&](const Value& slot) {
            const Value* child = &slot;
            std::size_t childOffset = offset;
            // A slot with a pending reference still holds null, so the walk follows the
            // reference's target instead and reports errors at the reference.
            if (const auto pending = pendingIds.find(&slot); pending != pendingIds.end()) {
                child = &Target(*pending->second);
                childOffset = pending->second->offset;
            }
            height = std::max(height, Height(*child, depth + 1, childOffset));
        };
        if (const auto* object = std::get_if<ClassPtr>(&node)) {
            for (const auto& member : (*object)->members) {
                visit(member.value);
            }
        } else {
            for (const auto& element : std::get<ArrayPtr>(node)->elements) {
                visit(element);
            }
        }
        // Needed besides the depth test because a known child adds its height without recursion.
        // With a limit of 3, a parent at depth 1 whose child already has height 3 would make a
        // chain of 4.
        if (height + 1 > options.maxDepth) {
            Fail(offset, fmt::format("objects nest more than {} deep", options.maxDepth));
        }
        // Looked up afresh, since the recursive calls may have added entries and a rehash would
        // invalidate the iterator `known`.
        heights[identity] = height + 1;
        return height + 1;
    }

    // The returned reference stays good while `objects` is unchanged, which holds once reading is
    // over.
    const Value& Target(const Fixup& fixup) const {
        const auto found = objects.find(fixup.id);
        if (found == objects.end()) {
            Fail(fixup.offset, fmt::format("{} refers to object {}, which is not in the stream",
                                           fixup.place.Describe(), fixup.id));
        }
        return found->second;
    }

    void Resolve() {
        for (const auto& fixup : fixups) {
            const Value& target = Target(fixup);
            if (auto misfit = Format::Misfit(fixup.place.Declared(), target)) {
                Fail(fixup.offset, fmt::format("{} holds {}", fixup.place.Describe(), *misfit));
            }
            // Assigning a class object or an array copies the shared pointer, so two references to
            // one id end at the same object. A string is copied by value.
            fixup.place.Slot() = target;
        }
    }

    std::string_view stream;
    const ReadOptions& options;
    // The next unread byte; equal to the stream's size when everything is consumed.
    std::size_t position = 0;
    std::size_t nullSlotsLeft;
    std::unordered_map<std::int32_t, std::string> libraries;
    /// Objects by id: class objects, arrays and strings.
    std::unordered_map<std::int32_t, Value> objects;
    /// The class of each object that carried its class's names and types, for later objects.
    std::unordered_map<std::int32_t, const ClassSchema*> metadata;
    // Must not grow once CheckShape has run, because `pendingIds` points at its elements.
    std::vector<Fixup> fixups;
    // From the address of an unfilled slot to the fixup that will fill it.
    std::unordered_map<const Value*, const Fixup*> pendingIds;
    // Keyed by the address of the class object or array, so each shared object has one entry
    // however many slots hold it.
    std::unordered_map<const void*, int> heights;
};

} // namespace

// Only ReadError becomes a Failure; another exception, such as std::bad_alloc, passes on to the
// caller. An empty stream fails in the first Need and is reported at byte 0.
Result<Value> Read(std::string_view stream, const ReadOptions& options) {
    try {
        return StreamReader(stream, options).Read();
    } catch (const ReadError& error) {
        return Failure{fmt::format("object graph, byte {}: {}", error.offset, error.message)};
    }
}

} // namespace korvel::Nrbf
