#include "NrbfSamples.h"

#include <fmt/core.h>

#include <bit>
#include <limits>
#include <map>

namespace korvel::NrbfSamples {

using namespace Nrbf;

namespace {

const Type Single = Type::Of(PrimitiveType::Single);
const Type Int32 = Type::Of(PrimitiveType::Int32);
const Type Boolean = Type::Of(PrimitiveType::Boolean);
const Type Time = Type::Of(PrimitiveType::DateTime);

Type AppClass(const char* name) {
    return Type::Class(name, Library);
}

ClassPtr Vec(const char* className, float x, float y, float z) {
    return MakeClass(className, Library, {{"x", Single, x}, {"y", Single, y}, {"z", Single, z}});
}

ClassSchema VecSchema(const char* className) {
    return ClassSchema{className, Library, {{"x", Single}, {"y", Single}, {"z", Single}}};
}

const Type MatrixRows = Type::ArrayOf(Type::ArrayOf(Single));

ClassPtr Section(float x, float y, float z, float offset) {
    std::vector<Value> rows;
    for (int row = 0; row < 4; ++row) {
        std::vector<Value> cells;
        for (int column = 0; column < 4; ++column) {
            cells.emplace_back(static_cast<float>(row * 4 + column) + offset);
        }
        rows.emplace_back(MakeArray(Single, std::move(cells)));
    }
    auto matrix = MakeClass("Korvel.SerializableMatrix", Library,
                            {{"Matrix", MatrixRows, MakeArray(Type::ArrayOf(Single), std::move(rows))}});
    return MakeClass("Korvel.FloatBrushSection", Library,
                     {{"Point", AppClass("Korvel.SerializableVec3"), Vec("Korvel.SerializableVec3", x, y, z)},
                      {"Matrix", AppClass("Korvel.SerializableMatrix"), matrix}});
}

ClassPtr Stroke(std::vector<float> settings, std::int32_t type, std::vector<Value> sections,
                std::size_t capacity, ClassPtr position, ClassPtr eulers) {
    const Type section = AppClass("Korvel.FloatBrushSection");
    return MakeClass("Korvel.FloatBrushStroke", Library,
                     {{"Red", Single, settings[0]},
                      {"Green", Single, settings[1]},
                      {"Blue", Single, settings[2]},
                      {"BrushSize", Single, settings[3]},
                      {"BrushType", Int32, type},
                      {"BrushMetallic", Single, settings[4]},
                      {"BrushSmoothness", Single, settings[5]},
                      {"Sections", ListType(section), MakeList(section, std::move(sections), capacity)},
                      {"LocalPosition", AppClass("Korvel.SerializableVec3"), position},
                      {"LocalEulers", AppClass("Korvel.SerializableVec3"), eulers}});
}

DateTime Utc() {
    return *DateTime::FromCivil(2026, 3, 14, 15, 9, 26, 535, DateTimeKind::Utc);
}

ClassPtr Task(std::int32_t index, Value title, Value text, Value ending, float popup, Value item) {
    return MakeClass("PlunLandTask", Library,
                     {{"Index", Int32, index},
                      {"Title", Type::String(), std::move(title)},
                      {"Text", Type::String(), std::move(text)},
                      {"EndingText", Type::String(), std::move(ending)},
                      {"PopupTime", Single, popup},
                      {"PredefinedItemID", Type::String(), std::move(item)}});
}

ClassPtr Item(std::string id, std::string instance, Value position, Value rotation, bool claimed, bool unique,
              DateTime created) {
    return MakeClass("PlunLandItem", Library,
                     {{"ID", Type::String(), std::move(id)},
                      {"InstanceID", Type::String(), std::move(instance)},
                      {"Position", AppClass("SerialVector3"), std::move(position)},
                      {"Rotation", AppClass("SerialVector3"), std::move(rotation)},
                      {"Claimed", Boolean, claimed},
                      {"Unique", Boolean, unique},
                      {"CreatedTime", Time, created}});
}

} // namespace

Value Drawing() {
    const Type section = AppClass("Korvel.FloatBrushSection");
    const Type stroke = AppClass("Korvel.FloatBrushStroke");
    ClassPtr shared = Section(0.25f, -1.5f, 2.f, 0.5f);
    ClassPtr first = Stroke({1.f, 0.5f, 0.25f, 0.75f, 0.1f, 0.9f}, 3,
                            {shared, Section(-0.125f, 3e-8f, 1e10f, 100.f), Section(7.f, 8.f, 9.f, -16.f)}, 4,
                            Vec("Korvel.SerializableVec3", 1.f, 2.f, 3.f),
                            Vec("Korvel.SerializableVec3", 0.f, 90.f, 359.5f));
    ClassPtr second =
        Stroke({0.f, 1.f, 1.f, 2.f, 0.f, 0.f}, 0, {shared}, 1, Vec("Korvel.SerializableVec3", -1.f, 0.f, 0.f),
               Vec("Korvel.SerializableVec3", 0.f, 0.f, 0.f));
    return MakeClass("Korvel.FloatBrushDrawing", Library,
                     {{"Name", Type::String(), std::string("\xc3\x84\xc3\xa4ni \xe2\x9c\x93 sketch")},
                      {"Strokes", ListType(stroke), MakeList(stroke, {first, second})}});
}

std::vector<ClassSchema> DrawingClasses() {
    const Type vec = AppClass("Korvel.SerializableVec3");
    const Type section = AppClass("Korvel.FloatBrushSection");
    const Type stroke = AppClass("Korvel.FloatBrushStroke");
    return {
        {"Korvel.FloatBrushDrawing", Library, {{"Name", Type::String()}, {"Strokes", ListType(stroke)}}},
        {"Korvel.FloatBrushStroke",
         Library,
         {{"Red", Single},
          {"Green", Single},
          {"Blue", Single},
          {"BrushSize", Single},
          {"BrushType", Int32},
          {"BrushMetallic", Single},
          {"BrushSmoothness", Single},
          {"Sections", ListType(section)},
          {"LocalPosition", vec},
          {"LocalEulers", vec}}},
        {"Korvel.FloatBrushSection",
         Library,
         {{"Point", vec}, {"Matrix", AppClass("Korvel.SerializableMatrix")}}},
        {"Korvel.SerializableMatrix", Library, {{"Matrix", MatrixRows}}},
        VecSchema("Korvel.SerializableVec3"),
        ListSchema(stroke),
        ListSchema(section),
    };
}

Value Farm() {
    const Type task = AppClass("PlunLandTask");
    const Type item = AppClass("PlunLandItem");
    ClassPtr ongoing = Task(7, "Water", "Water the plants", {}, 2.5f, "mango");
    ClassPtr other = Task(-1, "", "Line one\nline two", "Well done!", 0.f, {});
    ClassPtr barn =
        Item("barn", "0f8fad5b-d9cb-469f-a165-70867728950e", Vec("SerialVector3", 0.f, 0.f, 1.34f),
             Vec("SerialVector3", 0.f, 180.f, 0.f), true, false, Utc());
    ClassPtr yuvo = Item("yuvo", "7c9e6679-7425-40de-944b-e07fc1f90ae7", {},
                         Vec("SerialVector3", 0.f, 140.f, 0.f), true, true, DateTime{});
    ClassPtr pine = Item("pine", "", Vec("SerialVector3", -1.25f, 0.f, 0.2f), {}, false, false,
                         *DateTime::FromCivil(2025, 12, 24, 18, 0, 0, 0, DateTimeKind::Local));
    return MakeClass("PlunLandInventory", Library,
                     {{"OnGoingTask", task, ongoing},
                      {"CompletedTasks", ListType(task), MakeList(task, {other, ongoing}, 4)},
                      {"Items", ListType(item), MakeList(item, {barn, yuvo}, 300)},
                      {"OwnedItems", ListType(item), MakeList(item, {pine, {}, yuvo}, 4)},
                      {"PlacedItems", ListType(item), MakeList(item, {barn}, 4)},
                      {"RecycledItems", ListType(item), MakeList(item, {})},
                      {"FirstTimeScanning", Boolean, true},
                      {"FirstTimePlacing", Boolean, false},
                      {"LastCompletedTime", Time, Utc()},
                      {"DoubleNextChest", Boolean, true}});
}

std::vector<ClassSchema> FarmClasses() {
    const Type task = AppClass("PlunLandTask");
    const Type item = AppClass("PlunLandItem");
    return {
        {"PlunLandInventory",
         Library,
         {{"OnGoingTask", task},
          {"CompletedTasks", ListType(task)},
          {"Items", ListType(item)},
          {"OwnedItems", ListType(item)},
          {"PlacedItems", ListType(item)},
          {"RecycledItems", ListType(item)},
          {"FirstTimeScanning", Boolean},
          {"FirstTimePlacing", Boolean},
          {"LastCompletedTime", Time},
          {"DoubleNextChest", Boolean}}},
        {"PlunLandItem",
         Library,
         {{"ID", Type::String()},
          {"InstanceID", Type::String()},
          {"Position", AppClass("SerialVector3")},
          {"Rotation", AppClass("SerialVector3")},
          {"Claimed", Boolean},
          {"Unique", Boolean},
          {"CreatedTime", Time}}},
        VecSchema("SerialVector3"),
        {"PlunLandTask",
         Library,
         {{"Index", Int32},
          {"Title", Type::String()},
          {"Text", Type::String()},
          {"EndingText", Type::String()},
          {"PopupTime", Single},
          {"PredefinedItemID", Type::String()}}},
        ListSchema(task),
        ListSchema(item),
    };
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
    ClassPtr v = Vec("Korvel.SerializableVec3", 1.f, 2.f, 3.f);
    ClassPtr w = Vec("Korvel.SerializableVec3", 4.f, 5.f, 6.f);
    const std::string q = "q";
    std::vector<Value> values = {
        v,
        v,
        q,
        q,
        MakeArray(Type::String(), {q, std::string("r"), q, {}, {}}),
        MakeArray(Type::Object(), {std::int32_t{1}, q, v, 2.5, {}, w, true, DateTime{1, DateTimeKind::Utc}}),
        w,
        MakeArray(Type::Of(PrimitiveType::Double), {0.5, -0.0, 1e300}),
        MakeArray(Boolean, {true, false}),
        std::numeric_limits<std::int64_t>::min(),
        MakeArray(Type::ArrayOf(Single), {MakeArray(Single, {1.f, 2.f}), {}, MakeArray(Single, {})}),
        MakeList(Type::String(), {std::string("x"), {}, q}, 4),
        *DateTime::FromCivil(2000, 2, 29, 23, 59, 59),
        std::int32_t{42},
    };
    std::vector<Member> members;
    auto fields = MixedFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        members.push_back({fields[i].name, fields[i].type, std::move(values[i])});
    }
    return MakeClass("Korvel.Mixed", Library, std::move(members));
}

std::vector<ClassSchema> MixedClasses() {
    return {{"Korvel.Mixed", Library, MixedFields()},
            VecSchema("Korvel.SerializableVec3"),
            ListSchema(Type::String())};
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
