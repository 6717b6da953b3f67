/*
 * Checks the record graph of a brush drawing in three directions: stream to graph, graph to
 * stream, and graph to typed drawing. The small builders at the top assemble the expected graph
 * from the inside out, from vectors and matrix rows up to sections, strokes and the whole drawing.
 * The tests compare that graph with a stored stream, take an empty drawing through a full round
 * trip, and feed damaged forms of the stored stream to the reader.
 */
#include "contracts/records/FloatBrushDrawingGraph.h"

#include "platform/Nrbf.h"
#include "support/NrbfTesting.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

using namespace Nrbf;
using NrbfTesting::Difference;
using NrbfTesting::Fixture;

const Type Single = Type::Of(PrimitiveType::Single);

// Values are given without names, so their order has to match the member order that the class
// table holds for className.
ClassPtr Object(const std::string& className, std::vector<Value> values) {
    return NrbfTesting::Instance(Korvel::FloatBrushDrawingClasses(), className, std::move(values));
}

ClassPtr Vec(float x, float y, float z) {
    return Object("Korvel.SerializableVec3", {x, y, z});
}

// Builds a section whose matrix cells all differ, so a swapped row or column shows up. A cell
// holds row * 4 + column + offset: with offset 0.5, row 0 column 3 is 3.5 and row 3 column 0 is
// 12.5.
ClassPtr Section(float x, float y, float z, float offset) {
    std::vector<Value> rows;
    for (int row = 0; row < 4; ++row) {
        std::vector<Value> cells;
        for (int column = 0; column < 4; ++column) {
            cells.emplace_back(static_cast<float>(row * 4 + column) + offset);
        }
        // The matrix is an array of arrays, not one flat block of 16 cells: each row becomes an
        // array object of its own.
        rows.emplace_back(MakeArray(Single, std::move(cells)));
    }
    return Object("Korvel.FloatBrushSection",
                  {Vec(x, y, z),
                   Object("Korvel.SerializableMatrix", {MakeArray(Type::ArrayOf(Single), std::move(rows))})});
}

// settings must hold at least six floats, as they are indexed without a check. The integer type
// sits between the fourth and the fifth, so the list is not copied straight through.
ClassPtr Stroke(std::vector<float> settings, std::int32_t type, std::vector<Value> sections,
                std::size_t capacity, ClassPtr position, ClassPtr eulers) {
    return Object(
        "Korvel.FloatBrushStroke",
        {settings[0], settings[1], settings[2], settings[3], type, settings[4], settings[5],
         MakeList(Type::Class("Korvel.FloatBrushSection", AppLibrary), std::move(sections), capacity),
         position, eulers});
}

/// The drawing that tools/nrbf-check/Korvel.cs builds: two strokes sharing a section.
Value SampleDrawing() {
    // One pointer goes into both strokes. Calling Section twice with equal numbers would give two
    // objects, and the sharing that the first test looks for would be lost.
    ClassPtr shared = Section(0.25f, -1.5f, 2.f, 0.5f);
    // The capacity is stated apart from the count: three sections in a list with room for four.
    ClassPtr first = Stroke({1.f, 0.5f, 0.25f, 0.75f, 0.1f, 0.9f}, 3,
                            {shared, Section(-0.125f, 3e-8f, 1e10f, 100.f), Section(7.f, 8.f, 9.f, -16.f)}, 4,
                            Vec(1.f, 2.f, 3.f), Vec(0.f, 90.f, 359.5f));
    ClassPtr second =
        Stroke({0.f, 1.f, 1.f, 2.f, 0.f, 0.f}, 0, {shared}, 1, Vec(-1.f, 0.f, 0.f), Vec(0.f, 0.f, 0.f));
    // The name is spelled out as UTF-8 bytes, with two-byte and three-byte characters, so the
    // result does not depend on the encoding of the source file.
    return Object("Korvel.FloatBrushDrawing",
                  {std::string("\xc3\x84\xc3\xa4ni \xe2\x9c\x93 sketch"),
                   MakeList(Type::Class("Korvel.FloatBrushStroke", AppLibrary), {first, second})});
}

Result<Value> ReadDrawing(std::string_view stream) {
    return Read(stream, ReadOptions{Korvel::FloatBrushDrawingClasses()});
}

TEST(FloatBrushDrawingGraph, ReadsAndWritesWhatTheSystemLibrarysSerialiserWrites) {
    const std::string stream = Fixture("mono-drawing.nrbf");
    ASSERT_FALSE(stream.empty());
    const auto root = ReadDrawing(stream);
    ASSERT_TRUE(root.Ok()) << root.Error();
    EXPECT_EQ(Difference(*root, SampleDrawing()), "");
    const auto written = Write(SampleDrawing());
    ASSERT_TRUE(written.Ok()) << written.Error();
    // Stricter than the graph comparison above: the bytes must match.
    EXPECT_EQ(*written, stream) << "same records in the same order";

    // The drawing it holds keeps the section the two strokes share.
    const auto drawing = Korvel::FloatBrushDrawingFromGraph(*root);
    ASSERT_TRUE(drawing.Ok()) << drawing.Error();
    ASSERT_EQ(drawing->Strokes.size(), 2u);
    ASSERT_EQ(drawing->Strokes[0]->Sections.size(), 3u);
    // This compares the pointers, not the contents, so two equal copies of the section would fail.
    EXPECT_EQ(drawing->Strokes[0]->Sections[0], drawing->Strokes[1]->Sections[0]);
    EXPECT_EQ(drawing->Strokes[0]->Sections[0]->Matrix.Matrix[0][3], 3.5f) << "row 0, column 3";
}

TEST(FloatBrushDrawingGraph, RoundTripsAnEmptyDrawing) {
    const Type stroke = Type::Class("Korvel.FloatBrushStroke", AppLibrary);
    // Member names and types are spelled out here instead of being taken from the class table,
    // while reading back still uses that table, so the two have to agree.
    const Value drawing = MakeClass("Korvel.FloatBrushDrawing", AppLibrary,
                                    {{"Name", Type::String(), std::string("empty")},
                                     {"Strokes", ListType(stroke), MakeList(stroke, {})}});
    const auto stream = Write(drawing);
    ASSERT_TRUE(stream.Ok());
    const auto read = ReadDrawing(*stream);
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_EQ(Difference(*read, drawing), "");
    const auto empty = Korvel::FloatBrushDrawingFromGraph(*read);
    ASSERT_TRUE(empty.Ok()) << empty.Error();
    EXPECT_TRUE(empty->Strokes.empty());
}

TEST(FloatBrushDrawingGraph, RefusesEveryDamagedDrawing) {
    NrbfTesting::ExpectDamageIsRefused(Fixture("mono-drawing.nrbf"), Korvel::FloatBrushDrawingClasses());
}

} // namespace
} // namespace korvel
