/*
 * Tests the NRBF reader and writer from both sides. Valid graphs go through Write and Read and are
 * compared with NrbfTesting::Difference, which gives an empty string for a match, and also as
 * bytes. Invalid graphs go to the writer, and invalid streams, built by Bytes or by patching the
 * fixture, go to the reader; both must fail with an error that contains the expected text. The
 * reader accepts the classes it is given, so a test for damage must supply the right schemas or it
 * fails for the wrong reason.
 */
#include "platform/Nrbf.h"

#include "NrbfSamples.h"
#include "support/NrbfTesting.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace korvel {
namespace {

using namespace Nrbf;
using NrbfSamples::Library;

using NrbfTesting::Difference;
using NrbfTesting::Fixture;

// The classes are the list of what the stream may contain, so an empty list still reads graphs
// without class objects. The default depth of 64 is enough for the graphs here that must be
// readable.
Result<Value> ReadWith(std::string_view stream, const std::vector<ClassSchema>& classes, int maxDepth = 64) {
    return Read(stream, ReadOptions{classes, maxDepth});
}

// The stores' own graphs are checked against the system library's bytes beside the stores; this
// one holds the kinds of value they do not use.
TEST(Nrbf, ReadsAndWritesWhatBinaryFormatterWrites) {
    const std::string stream = Fixture("mono-mixed.nrbf");
    // Stops here if the fixture yields no bytes, so that a missing file does not show up as a
    // reader error.
    ASSERT_FALSE(stream.empty());
    const auto root = ReadWith(stream, NrbfSamples::MixedClasses());
    ASSERT_TRUE(root.Ok()) << root.Error();
    EXPECT_EQ(Difference(*root, NrbfSamples::Mixed()), "");

    // Same records in the same order, so BinaryFormatter takes our files as its own.
    const auto written = Write(NrbfSamples::Mixed());
    ASSERT_TRUE(written.Ok()) << written.Error();
    EXPECT_EQ(*written, stream);
}

// Writes a graph, reads it, compares the two and writes the result again. The schemas must list
// members in the same order and with the same types as the object built below.
TEST(Nrbf, RoundTripsEveryKindOfValue) {
    const Type vec = Type::Class("SerialVector3", Library);
    const Type strings = Type::ArrayOf(Type::String());
    const std::vector<ClassSchema> classes = {
        {"SerialVector3",
         Library,
         {{"x", Type::Of(PrimitiveType::Single)},
          {"y", Type::Of(PrimitiveType::Single)},
          {"z", Type::Of(PrimitiveType::Single)}}},
        {"Korvel.Everything",
         Library,
         {{"b", Type::Of(PrimitiveType::Boolean)},
          {"i", Type::Of(PrimitiveType::Int32)},
          {"l", Type::Of(PrimitiveType::Int64)},
          {"f", Type::Of(PrimitiveType::Single)},
          {"d", Type::Of(PrimitiveType::Double)},
          {"t", Type::Of(PrimitiveType::DateTime)},
          {"s", Type::String()},
          {"none", Type::String()},
          {"any", Type::Object()},
          {"objects", Type::ArrayOf(Type::Object())},
          {"strings", strings},
          {"jagged", Type::ArrayOf(strings)},
          {"doubles", Type::ArrayOf(Type::Of(PrimitiveType::Double))},
          {"flags", Type::ArrayOf(Type::Of(PrimitiveType::Boolean))},
          {"vectors", Type::ArrayOf(vec)},
          {"sameVectors", Type::ArrayOf(vec)},
          {"names", ListType(Type::String())}}},
        ListSchema(Type::String()),
    };
    // Three floats that careless handling would change: negative zero equals zero in a comparison,
    // 1e-45f rounds to the smallest denormal, and infinity is not a finite number.
    auto vector = MakeClass("SerialVector3", Library,
                            {{"x", Type::Of(PrimitiveType::Single), -0.f},
                             {"y", Type::Of(PrimitiveType::Single), 1e-45f},
                             {"z", Type::Of(PrimitiveType::Single), INFINITY}});
    // The other 298 elements stay null between the two strings. A run of 298 does not fit the
    // one-byte count of record 13, which ends at 255, so it needs the four-byte count of record
    // 14. The last element is an empty string, which must not come back as null.
    std::vector<Value> manyStrings(300);
    manyStrings.front() = std::string("first");
    manyStrings.back() = std::string("");
    auto stringArray = MakeArray(Type::String(), std::move(manyStrings));
    // One object stands on both sides of a null, and the whole array is later used for two
    // members, so references to objects and to arrays are both covered.
    auto vectors = MakeArray(vec, {vector, Value{}, vector});
    // The values sit at the edges of their types: the lowest Int32, the highest Int64, a NaN and
    // the last tick of the year 9999. The members "any" and "objects" are declared as Object, so
    // their primitives need their own type in the stream. The list has three items and room for
    // nine.
    const Value everything = MakeClass(
        "Korvel.Everything", Library,
        {{"b", Type::Of(PrimitiveType::Boolean), true},
         {"i", Type::Of(PrimitiveType::Int32), std::numeric_limits<std::int32_t>::min()},
         {"l", Type::Of(PrimitiveType::Int64), std::numeric_limits<std::int64_t>::max()},
         {"f", Type::Of(PrimitiveType::Single), std::numeric_limits<float>::quiet_NaN()},
         {"d", Type::Of(PrimitiveType::Double), -1.0 / 3.0},
         {"t", Type::Of(PrimitiveType::DateTime), DateTime{3'155'378'975'999'999'999, DateTimeKind::Local}},
         {"s", Type::String(), std::string("first")},
         {"none", Type::String(), Value{}},
         {"any", Type::Object(), std::int64_t{-5}},
         {"objects", Type::ArrayOf(Type::Object()),
          MakeArray(Type::Object(), {std::int32_t{1}, std::string("x"), Value{}, vector, 2.5, false,
                                     DateTime{1, DateTimeKind::Utc}, stringArray})},
         {"strings", strings, stringArray},
         {"jagged", Type::ArrayOf(strings),
          MakeArray(strings, {stringArray, Value{}, MakeArray(Type::String(), {})})},
         {"doubles", Type::ArrayOf(Type::Of(PrimitiveType::Double)),
          MakeArray(Type::Of(PrimitiveType::Double), {0.0, -0.0, 1e308})},
         {"flags", Type::ArrayOf(Type::Of(PrimitiveType::Boolean)),
          MakeArray(Type::Of(PrimitiveType::Boolean), {true, false, true})},
         {"vectors", Type::ArrayOf(vec), vectors},
         {"sameVectors", Type::ArrayOf(vec), vectors},
         {"names", ListType(Type::String()),
          MakeList(Type::String(), {std::string("a"), std::string("\xe2\x9c\x93"), Value{}}, 9)}});

    const auto stream = Write(everything);
    ASSERT_TRUE(stream.Ok()) << stream.Error();
    const auto read = ReadWith(*stream, classes);
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_EQ(Difference(*read, everything), "");
    // Comparing bytes also covers what comparing values can miss, such as the order of records and
    // whether a shared object is written once or twice.
    const auto again = Write(*read);
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(*again, *stream) << "a graph read back writes the same bytes";

    // An array can be the root too.
    const auto arrayStream = Write(stringArray);
    ASSERT_TRUE(arrayStream.Ok());
    // No schemas are needed, because the array holds strings and nulls.
    const auto arrayRead = ReadWith(*arrayStream, {});
    ASSERT_TRUE(arrayRead.Ok()) << arrayRead.Error();
    EXPECT_EQ(Difference(*arrayRead, stringArray), "");
}

TEST(Nrbf, WriterRefusesValuesThatDoNotFitTheirTypes) {
    const Type single = Type::Of(PrimitiveType::Single);
    // MakeClass accepts a value that does not fit the declared type, so the mismatch is left for
    // Write to find. The parameter sets x; y and z are always valid.
    const auto vec = [&](Value x) {
        return MakeClass("SerialVector3", Library,
                         {{"x", single, std::move(x)}, {"y", single, 0.f}, {"z", single, 0.f}});
    };
    // Each error is a part of the full message. In the float array, 2.0 without the f is a double,
    // so element 1 is refused while element 0 passes. The byte ff never occurs in UTF-8. In the
    // last row the class name matches and the library does not, which shows that both are
    // compared.
    const struct {
        Value root;
        const char* error;
    } cases[] = {
        {std::int32_t{1}, "root must be an object or an array"},
        {ClassPtr{}, "root must be an object or an array"},
        {vec(std::int32_t{1}), "SerialVector3.x holds an Int32 where System.Single is declared"},
        {vec(Value{}), "SerialVector3.x holds null"},
        {MakeArray(single, {1.f, 2.0}), "element 1 of an array of System.Single is a Double"},
        {MakeArray(Type::String(), {vec(0.f)}),
         "an object of class SerialVector3 where System.String is declared"},
        {MakeArray(Type::Of(PrimitiveType::DateTime), {DateTime{-1}}),
         "a DateTime of -1 ticks is out of range"},
        {MakeArray(Type::String(), {std::string("\xff")}), "is not UTF-8"},
        {MakeArray(Type::Class("SerialVector3", "Other"), {vec(0.f)}),
         "where SerialVector3 of library \"Other\""},
    };
    for (const auto& c : cases) {
        const auto stream = Write(c.root);
        ASSERT_FALSE(stream.Ok()) << c.error;
        EXPECT_NE(stream.Error().find(c.error), std::string::npos) << stream.Error();
    }
}

/// Builds streams record by record, for inputs the writer would never make.
class Bytes {
public:
    // Takes an int so that callers can write values such as 0xff directly; the low eight bits are
    // kept. Like the other builders it returns the object, so a stream can be written as one
    // chain.
    Bytes& U8(int value) {
        text += static_cast<char>(value);
        return *this;
    }
    // Writes the low 32 bits, lowest byte first. The wide parameter takes negative numbers as well
    // as unsigned bit patterns: -1 becomes ff ff ff ff, and 1'000'000'000, which is 0x3b9aca00,
    // becomes 00 ca 9a 3b.
    Bytes& I32(std::int64_t value) {
        for (int i = 0; i < 4; ++i) {
            U8(static_cast<int>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xff));
        }
        return *this;
    }
    // Keeps the exact bits of the float: 1.0f is 0x3f800000 and is written as 00 00 80 3f.
    Bytes& F32(float value) { return I32(std::bit_cast<std::uint32_t>(value)); }
    // Writes the length as a single byte, so the text may have at most 127 bytes. From 128 on, the
    // high bit would tell a reader that another length byte follows. Longer or broken lengths are
    // written with U8 instead.
    Bytes& Str(std::string_view value) {
        U8(static_cast<int>(value.size()));
        text += value;
        return *this;
    }
    // Record 0, the id of the root, the header id -1, then the version as major 1 and minor 0. A
    // different root id lets a test name an object that the stream does not define.
    Bytes& Header(int root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    // Vec and Box refer to library 2 by default, so this record has to come before them in a valid
    // stream.
    Bytes& Lib(int id = 2) { return U8(12).I32(id).Str(Library); }
    /// A SerialVector3 with its names and types, then its values.
    Bytes& Vec(int id, int library = 2) {
        // After the names come three zeros, which say that each member is a primitive, and then
        // three times 11, which says that it is a Single. The library id follows the types, and
        // the values come last.
        U8(5)
            .I32(id)
            .Str("SerialVector3")
            .I32(3)
            .Str("x")
            .Str("y")
            .Str("z")
            .U8(0)
            .U8(0)
            .U8(0)
            .U8(11)
            .U8(11)
            .U8(11);
        return I32(library).F32(1).F32(2).F32(3);
    }
    /// A Box {Vec: SerialVector3, Name: string}, before its values.
    Bytes& Box(int id) {
        // Type 4 is a class from a library and is followed by its name and library id; type 1 is a
        // string and has nothing more to add. The final 2 is the library of Box itself. The caller
        // must append a record for Vec and then one for Name.
        return U8(5)
            .I32(id)
            .Str("Box")
            .I32(2)
            .Str("Vec")
            .Str("Name")
            .U8(4)
            .U8(1)
            .Str("SerialVector3")
            .I32(2)
            .I32(2);
    }
    Bytes& End() { return U8(11); }
    // Lets a finished chain initialise the std::string field of a table row without a closing
    // call.
    operator std::string() const { return text; }

private:
    std::string text;
};

// Describes what Vec and Box in Bytes write. Members are checked by position, name and type, so
// the three must change together.
std::vector<ClassSchema> BoxClasses() {
    const Type single = Type::Of(PrimitiveType::Single);
    return {{"SerialVector3", Library, {{"x", single}, {"y", single}, {"z", single}}},
            {"Box", Library, {{"Vec", Type::Class("SerialVector3", Library)}, {"Name", Type::String()}}}};
}

TEST(Nrbf, ReaderRefusesDamagedAndUnexpectedStreams) {
    const std::string mixed = Fixture("mono-mixed.nrbf");
    std::string hugeWords = mixed;
    // The list of words' array: id 19, length 4.
    const std::string wordsArray("\x11\x13\0\0\0\x04\0\0\0", 9);
    // Offset 5 skips the record type and the id, so the length alone changes, from 4 to
    // 0x7fffffff. The id 19 depends on the order of objects in the fixture.
    hugeWords.replace(hugeWords.find(wordsArray) + 5, 4, std::string("\xff\xff\xff\x7f", 4));
    std::string longName = mixed;
    // The byte before the name is its length, 12. With ff the high bit makes the next byte, K
    // (0x4b), part of the length: 127 + 75 * 128 = 9727, more than the stream has left.
    longName[longName.find("Korvel.Mixed") - 1] = '\xff';
    std::string manyMembers = mixed;
    // The name has 12 bytes, so this is the low byte of the member count that follows it. It turns
    // 14 members into 127.
    manyMembers[manyMembers.find("Korvel.Mixed") + 12] = '\x7f';

    // Most rows break one thing in a stream that is otherwise well formed up to that point. Huge
    // counts must be refused by comparing them with what can fit, before memory is reserved for
    // them. The cycle beside the root puts two arrays that refer to each other next to a valid
    // root, so checking what the root reaches is not enough. The DateTime row gives
    // 0x3fffffffffffffff ticks, about 4.6e18, where the last valid tick is about 3.2e18.
    const struct {
        const char* what;
        std::string stream;
        const char* error;
        // Rows based on the fixture must pass MixedClasses instead, or the reader stops at the
        // unexpected class Korvel.Mixed. One row leaves the default in place to get exactly that
        // error.
        std::vector<ClassSchema> classes = BoxClasses();
        // The last row lowers this to 2 for the undamaged fixture, so depth is the one thing that
        // can fail there.
        int maxDepth = 64;
    } cases[] = {
        {"empty", "", "ends 1 bytes early"},
        {"no header", Bytes().U8(5).I32(1), "no header"},
        {"another version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End(), "version 2.0"},
        {"no end", Bytes().Header().Lib().Vec(1), "ends 1 bytes early"},
        {"bytes after the end", Bytes().Header().Lib().Vec(1).End().U8(0), "1 bytes follow"},
        {"missing root", Bytes().Header(5).Lib().Vec(1).End(), "root object 5"},
        {"unexpected class", Bytes().Header().U8(4).I32(1).Str("Evil").I32(0).End(),
         "unexpected class \"Evil\""},
        {"class of another library", Bytes().Header().U8(12).I32(2).Str("Other").Vec(1).End(),
         "unexpected class \"SerialVector3\" of library \"Other\""},
        {"a whole graph of unexpected classes", mixed, "unexpected class \"Korvel.Mixed\""},
        {"member of another type",
         Bytes()
             .Header()
             .Lib()
             .U8(5)
             .I32(1)
             .Str("SerialVector3")
             .I32(3)
             .Str("x")
             .Str("y")
             .Str("z")
             .U8(0)
             .U8(0)
             .U8(0)
             .U8(8)
             .U8(11)
             .U8(11)
             .I32(2)
             .I32(1)
             .F32(2)
             .F32(3)
             .End(),
         "member 0 is \"x\" of type System.Int32 instead of \"x\" of type System.Single"},
        {"class name longer than the stream", longName, "cannot fit", NrbfSamples::MixedClasses()},
        {"absurd member count", manyMembers, "members instead of 14", NrbfSamples::MixedClasses()},
        {"billion ints in 20 bytes", Bytes().Header().U8(15).I32(1).I32(1'000'000'000).U8(8).End(),
         "cannot fit"},
        {"billion objects in 20 bytes", Bytes().Header().U8(16).I32(1).I32(1'000'000'000).End(),
         "cannot fit"},
        {"list with room for two billion", hugeWords, "cannot fit", NrbfSamples::MixedClasses()},
        {"two billion nulls", Bytes().Header().U8(16).I32(1).I32(0x7fffffff).U8(14).I32(0x7fffffff).End(),
         "cannot fit"},
        {"null run past the array", Bytes().Header().U8(16).I32(1).I32(3).U8(13).U8(5).End(),
         "run of 5 nulls"},
        {"negative null run", Bytes().Header().U8(16).I32(1).I32(3).U8(14).I32(-2).End(),
         "negative null run"},
        {"null run in a member", Bytes().Header().Lib().Box(1).U8(10).U8(13).U8(2).End(),
         "run of nulls in Box.Name"},
        {"negative array length", Bytes().Header().U8(17).I32(1).I32(-1).End(), "negative length"},
        {"string longer than the stream", Bytes().Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0x7f).End(),
         "cannot fit"},
        {"string length of six bytes",
         Bytes().Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x01).End(),
         "longer than five bytes"},
        {"string that is not UTF-8", Bytes().Header().U8(6).I32(1).Str("\xc3(").End(), "not UTF-8"},
        {"unsupported primitive", Bytes().Header().U8(15).I32(1).I32(1).U8(2).U8(0).End(),
         "primitive type 2"},
        {"rectangular array", Bytes().Header().U8(7).I32(1).U8(2).I32(2).I32(1).I32(1).U8(1).End(),
         "shape 2"},
        {"two-dimensional array", Bytes().Header().U8(7).I32(1).U8(0).I32(2).I32(1).I32(1).U8(1).End(),
         "rank 2"},
        {"unknown library", Bytes().Header().Vec(1, 9).End(), "library 9 is not defined"},
        {"library defined twice", Bytes().Header().Lib().Lib().Vec(1).End(), "library 2 is defined twice"},
        {"class borrowed from nowhere", Bytes().Header().U8(1).I32(1).I32(7).End(), "class of object 7"},
        {"untyped class", Bytes().Header().U8(3).I32(1).Str("SerialVector3").End(), "without member types"},
        {"object defined twice", Bytes().Header().U8(16).I32(1).I32(1).U8(6).I32(1).Str("a").End(),
         "object 1 is defined twice"},
        {"reference to nothing", Bytes().Header().U8(16).I32(1).I32(1).U8(9).I32(99).End(),
         "refers to object 99"},
        {"array that holds itself", Bytes().Header().U8(16).I32(1).I32(1).U8(9).I32(1).End(),
         "contains itself"},
        {"cycle beside the root",
         Bytes()
             .Header()
             .Lib()
             .Vec(1)
             .U8(16)
             .I32(5)
             .I32(1)
             .U8(9)
             .I32(6)
             .U8(16)
             .I32(6)
             .I32(1)
             .U8(9)
             .I32(5)
             .End(),
         "contains itself"},
        {"string where a vector is declared",
         Bytes().Header().Lib().Box(1).U8(6).I32(3).Str("v").U8(10).End(),
         "Box.Vec holds a string where SerialVector3 of library"},
        {"reference to a vector where a string is declared",
         Bytes().Header().Lib().Box(1).U8(10).U8(9).I32(3).Vec(3).End(),
         "Box.Name holds an object of class SerialVector3 where System.String is declared"},
        {"record that cannot stand in a member", Bytes().Header().Lib().Box(1).U8(11).End(),
         "record type 11 cannot stand in Box.Vec"},
        {"record that cannot stand at the top", Bytes().Header().U8(9).I32(1).End(),
         "cannot stand at the top"},
        {"DateTime out of range", Bytes().Header().U8(15).I32(1).I32(1).U8(13).I32(-1).I32(0x3fffffff).End(),
         "out of range"},
        {"nesting deeper than allowed", mixed, "nest more than 2 deep", NrbfSamples::MixedClasses(), 2},
    };
    for (const auto& c : cases) {
        const auto read = ReadWith(c.stream, c.classes, c.maxDepth);
        ASSERT_FALSE(read.Ok()) << c.what;
        EXPECT_NE(read.Error().find(c.error), std::string::npos) << c.what << ": " << read.Error();
        // rfind with position 0 can match at the start only, so this requires every error to begin
        // with the prefix that leads to the byte offset.
        EXPECT_EQ(read.Error().rfind("object graph, byte ", 0), 0u) << read.Error();
    }
}

TEST(Nrbf, ReaderSurvivesEveryTruncationAndFlippedByte) {
    // The first test reads this same stream with these same classes, so neither the fixture nor
    // the schemas can be what makes the reader refuse it.
    NrbfTesting::ExpectDamageIsRefused(Fixture("mono-mixed.nrbf"), NrbfSamples::MixedClasses());
}

} // namespace
} // namespace korvel
