/*
 * Builds one object graph and the class schemas that describe it. The values in Mixed carry no
 * member names, so they must stay in the order of MixedFields. The graph must also match the
 * mono-mixed.nrbf fixture, because NrbfTest compares the written graph with it byte for byte.
 */
#include "NrbfSamples.h"

#include "support/NrbfTesting.h"

#include <limits>

namespace korvel::NrbfSamples {

using namespace Nrbf;

namespace {

const Type Single = Type::Of(PrimitiveType::Single);
const Type Boolean = Type::Of(PrimitiveType::Boolean);
const Type Time = Type::Of(PrimitiveType::DateTime);

Type AppClass(const char* name) {
    return Type::Class(name, Library);
}

// Built from Single, so it must stay below it: constants in one file are initialised from top to
// bottom.
const Type MatrixRows = Type::ArrayOf(Type::ArrayOf(Single));

ClassPtr Vec(float x, float y, float z) {
    return NrbfTesting::Instance(MixedClasses(), "Korvel.SerializableVec3", {x, y, z});
}

// NrbfTest expects the message "members instead of 14", so adding or removing a member here
// changes that test as well.
std::vector<ClassSchema::Field> MixedFields() {
    const Type vec = AppClass("Korvel.SerializableVec3");
    return {{"A", vec},
            {"B", vec},
            {"S", Type::String()},
            {"T", Type::String()},
            {"Names", Type::ArrayOf(Type::String())},
            {"Any", Type::ArrayOf(Type::Object())},
            {"C", vec},
            {"Doubles", Type::ArrayOf(Type::Of(PrimitiveType::Double))},
            {"Flags", Type::ArrayOf(Boolean)},
            {"Long", Type::Of(PrimitiveType::Int64)},
            {"Grid", MatrixRows},
            {"Words", ListType(Type::String())},
            {"When", Time},
            {"Boxed", Type::Object()}};
}

} // namespace

Value Mixed() {
    // v serves as A, B and an element of Any, and w as C and another element, which makes the
    // graph share objects. The 4 given to MakeList is the length of the array behind three items;
    // NrbfTest finds that array by its bytes.
    ClassPtr v = Vec(1.f, 2.f, 3.f);
    ClassPtr w = Vec(4.f, 5.f, 6.f);
    const std::string q = "q";
    return NrbfTesting::Instance(
        MixedClasses(), "Korvel.Mixed",
        {
            v,
            v,
            q,
            q,
            MakeArray(Type::String(), {q, std::string("r"), q, {}, {}}),
            MakeArray(Type::Object(),
                      {std::int32_t{1}, q, v, 2.5, {}, w, true, DateTime{1, DateTimeKind::Utc}}),
            w,
            MakeArray(Type::Of(PrimitiveType::Double), {0.5, -0.0, 1e300}),
            MakeArray(Boolean, {true, false}),
            std::numeric_limits<std::int64_t>::min(),
            MakeArray(Type::ArrayOf(Single), {MakeArray(Single, {1.f, 2.f}), {}, MakeArray(Single, {})}),
            MakeList(Type::String(), {std::string("x"), {}, q}, 4),
            *DateTime::FromCivil(2000, 2, 29, 23, 59, 59),
            std::int32_t{42},
        });
}

std::vector<ClassSchema> MixedClasses() {
    return {{"Korvel.Mixed", Library, MixedFields()},
            {"Korvel.SerializableVec3", Library, {{"x", Single}, {"y", Single}, {"z", Single}}},
            ListSchema(Type::String())};
}

} // namespace korvel::NrbfSamples
