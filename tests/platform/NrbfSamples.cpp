#include "NrbfSamples.h"

#include "contracts/records/FloatBrushDrawingGraph.h"
#include "games/farm/save/PlunLandSaveGraph.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <stdexcept>

namespace korvel::NrbfSamples {

using namespace Nrbf;

namespace {

const Type Single = Type::Of(PrimitiveType::Single);
const Type Boolean = Type::Of(PrimitiveType::Boolean);
const Type Time = Type::Of(PrimitiveType::DateTime);

Type AppClass(const char* name) {
    return Type::Class(name, Library);
}

const Type MatrixRows = Type::ArrayOf(Type::ArrayOf(Single));

/// An object of `className` as the store lays it out: `values` in its schema's member order, so
/// that the samples give only what the tools wrote, never the layout again.
ClassPtr Instance(const std::vector<ClassSchema>& classes, const std::string& className,
                  std::vector<Value> values) {
    const auto schema = std::find_if(classes.begin(), classes.end(),
                                     [&](const ClassSchema& each) { return each.name == className; });
    if (schema == classes.end() || schema->members.size() != values.size()) {
        throw std::logic_error("no sample layout for " + className);
    }
    std::vector<Member> members;
    for (std::size_t i = 0; i < values.size(); ++i) {
        members.push_back({schema->members[i].name, schema->members[i].type, std::move(values[i])});
    }
    return MakeClass(schema->name, schema->library, std::move(members));
}

ClassPtr DrawingObject(const std::string& className, std::vector<Value> values) {
    return Instance(DrawingClasses(), className, std::move(values));
}

ClassPtr FarmObject(const std::string& className, std::vector<Value> values) {
    return Instance(FarmClasses(), className, std::move(values));
}

ClassPtr Vec(float x, float y, float z) {
    return DrawingObject("Korvel.SerializableVec3", {x, y, z});
}

ClassPtr FarmVec(float x, float y, float z) {
    return FarmObject("SerialVector3", {x, y, z});
}

ClassPtr Section(float x, float y, float z, float offset) {
    std::vector<Value> rows;
    for (int row = 0; row < 4; ++row) {
        std::vector<Value> cells;
        for (int column = 0; column < 4; ++column) {
            cells.emplace_back(static_cast<float>(row * 4 + column) + offset);
        }
        rows.emplace_back(MakeArray(Single, std::move(cells)));
    }
    return DrawingObject("Korvel.FloatBrushSection",
                         {Vec(x, y, z), DrawingObject("Korvel.SerializableMatrix",
                                                      {MakeArray(Type::ArrayOf(Single), std::move(rows))})});
}

ClassPtr Stroke(std::vector<float> settings, std::int32_t type, std::vector<Value> sections,
                std::size_t capacity, ClassPtr position, ClassPtr eulers) {
    return DrawingObject("Korvel.FloatBrushStroke",
                         {settings[0], settings[1], settings[2], settings[3], type, settings[4], settings[5],
                          MakeList(AppClass("Korvel.FloatBrushSection"), std::move(sections), capacity),
                          position, eulers});
}

DateTime Utc() {
    return *DateTime::FromCivil(2026, 3, 14, 15, 9, 26, 535, DateTimeKind::Utc);
}

ClassPtr Task(std::int32_t index, Value title, Value text, Value ending, float popup, Value item) {
    return FarmObject("PlunLandTask",
                      {index, std::move(title), std::move(text), std::move(ending), popup, std::move(item)});
}

ClassPtr Item(std::string id, std::string instance, Value position, Value rotation, bool claimed, bool unique,
              DateTime created) {
    return FarmObject("PlunLandItem", {std::move(id), std::move(instance), std::move(position),
                                       std::move(rotation), claimed, unique, created});
}

} // namespace

Value Drawing() {
    const Type stroke = AppClass("Korvel.FloatBrushStroke");
    ClassPtr shared = Section(0.25f, -1.5f, 2.f, 0.5f);
    ClassPtr first = Stroke({1.f, 0.5f, 0.25f, 0.75f, 0.1f, 0.9f}, 3,
                            {shared, Section(-0.125f, 3e-8f, 1e10f, 100.f), Section(7.f, 8.f, 9.f, -16.f)}, 4,
                            Vec(1.f, 2.f, 3.f), Vec(0.f, 90.f, 359.5f));
    ClassPtr second =
        Stroke({0.f, 1.f, 1.f, 2.f, 0.f, 0.f}, 0, {shared}, 1, Vec(-1.f, 0.f, 0.f), Vec(0.f, 0.f, 0.f));
    return DrawingObject("Korvel.FloatBrushDrawing", {std::string("\xc3\x84\xc3\xa4ni \xe2\x9c\x93 sketch"),
                                                      MakeList(stroke, {first, second})});
}

std::vector<ClassSchema> DrawingClasses() {
    return Korvel::FloatBrushDrawingClasses();
}

Value Farm() {
    const Type task = AppClass("PlunLandTask");
    const Type item = AppClass("PlunLandItem");
    ClassPtr ongoing = Task(7, "Water", "Water the plants", {}, 2.5f, "mango");
    ClassPtr other = Task(-1, "", "Line one\nline two", "Well done!", 0.f, {});
    ClassPtr barn = Item("barn", "0f8fad5b-d9cb-469f-a165-70867728950e", FarmVec(0.f, 0.f, 1.34f),
                         FarmVec(0.f, 180.f, 0.f), true, false, Utc());
    ClassPtr yuvo = Item("yuvo", "7c9e6679-7425-40de-944b-e07fc1f90ae7", {}, FarmVec(0.f, 140.f, 0.f), true,
                         true, DateTime{});
    ClassPtr pine = Item("pine", "", FarmVec(-1.25f, 0.f, 0.2f), {}, false, false,
                         *DateTime::FromCivil(2025, 12, 24, 18, 0, 0, 0, DateTimeKind::Local));
    return FarmObject("PlunLandInventory",
                      {ongoing, MakeList(task, {other, ongoing}, 4), MakeList(item, {barn, yuvo}, 300),
                       MakeList(item, {pine, {}, yuvo}, 4), MakeList(item, {barn}, 4), MakeList(item, {}),
                       true, false, Utc(), true});
}

std::vector<ClassSchema> FarmClasses() {
    return Korvel::Farm::SaveGraph::Classes();
}

namespace {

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
    ClassPtr v = Vec(1.f, 2.f, 3.f);
    ClassPtr w = Vec(4.f, 5.f, 6.f);
    const std::string q = "q";
    return Instance(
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
    const auto drawing = DrawingClasses();
    const auto vec = std::find_if(drawing.begin(), drawing.end(), [](const ClassSchema& each) {
        return each.name == "Korvel.SerializableVec3";
    });
    return {{"Korvel.Mixed", Library, MixedFields()}, *vec, ListSchema(Type::String())};
}

namespace {

/// Compares two graphs, pairing up their objects: an object shared in one must be shared in
/// the same places in the other.
class Comparer {
public:
    std::string Compare(const Value& a, const Value& b, const std::string& path) {
        if (a.index() != b.index()) {
            return fmt::format("{}: different kinds of value", path);
        }
        if (const auto* x = std::get_if<float>(&a)) {
            return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b))
                       ? ""
                       : fmt::format("{}: {} != {}", path, *x, std::get<float>(b));
        }
        if (const auto* x = std::get_if<double>(&a)) {
            return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(std::get<double>(b))
                       ? ""
                       : fmt::format("{}: {} != {}", path, *x, std::get<double>(b));
        }
        if (const auto* x = std::get_if<DateTime>(&a)) {
            const auto& y = std::get<DateTime>(b);
            return x->ticks == y.ticks && x->kind == y.kind ? "" : fmt::format("{}: different times", path);
        }
        if (const auto* x = std::get_if<ClassPtr>(&a)) {
            return Objects(x->get(), std::get<ClassPtr>(b).get(), path);
        }
        if (const auto* x = std::get_if<ArrayPtr>(&a)) {
            return Objects(x->get(), std::get<ArrayPtr>(b).get(), path);
        }
        return a == b ? "" : fmt::format("{}: different values", path);
    }

private:
    template <class Node>
    std::string Objects(const Node* a, const Node* b, const std::string& path) {
        if (!a || !b) {
            return a == b ? "" : fmt::format("{}: null on one side only", path);
        }
        const auto [pair, isNew] = pairs.emplace(a, b);
        if (!isNew) {
            return pair->second == b ? "" : fmt::format("{}: shared on one side only", path);
        }
        if (!reverse.emplace(b, a).second) {
            return fmt::format("{}: shared on one side only", path);
        }
        return Contents(*a, *b, path);
    }

    std::string Contents(const ClassObject& a, const ClassObject& b, const std::string& path) {
        if (a.name != b.name || a.library != b.library || a.members.size() != b.members.size()) {
            return fmt::format("{}: class {} != {}", path, a.name, b.name);
        }
        for (std::size_t i = 0; i < a.members.size(); ++i) {
            if (a.members[i].name != b.members[i].name || !(a.members[i].type == b.members[i].type)) {
                return fmt::format("{}: member {} differs", path, i);
            }
            auto difference = Compare(a.members[i].value, b.members[i].value, path + "." + a.members[i].name);
            if (!difference.empty()) {
                return difference;
            }
        }
        return "";
    }

    std::string Contents(const ArrayObject& a, const ArrayObject& b, const std::string& path) {
        if (!(a.elementType == b.elementType) || a.elements.size() != b.elements.size()) {
            return fmt::format("{}: arrays of {}[{}] and {}[{}]", path, a.elementType.FullName(),
                               a.elements.size(), b.elementType.FullName(), b.elements.size());
        }
        for (std::size_t i = 0; i < a.elements.size(); ++i) {
            auto difference = Compare(a.elements[i], b.elements[i], fmt::format("{}[{}]", path, i));
            if (!difference.empty()) {
                return difference;
            }
        }
        return "";
    }

    std::map<const void*, const void*> pairs;
    std::map<const void*, const void*> reverse;
};

} // namespace

std::string Difference(const Value& a, const Value& b) {
    return Comparer().Compare(a, b, "root");
}

} // namespace korvel::NrbfSamples
