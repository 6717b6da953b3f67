/*
 * Maps a drawing to a graph of named class objects and back. ToGraph builds from the leaves up:
 * vectors and matrices, then sections, strokes and the drawing itself. FloatBrushDrawingFromGraph
 * walks down from the root with a GraphReader and stops at the first failure. Both directions keep
 * a map keyed by address, so that a section held by several strokes stays one object. Member names
 * and types appear in the builder, in the reader and in the schema list, and the three must agree.
 */
#include "contracts/records/FloatBrushDrawingGraph.h"

#include <map>

namespace Korvel {
namespace {
using namespace korvel::Nrbf;

// The names are part of the saved file: Drawing() accepts a root only under DrawingClass, so
// changing that text makes drawings saved before unreadable.
const char* const DrawingClass = "Korvel.FloatBrushDrawing";
const char* const StrokeClass = "Korvel.FloatBrushStroke";
const char* const SectionClass = "Korvel.FloatBrushSection";
const char* const MatrixClass = "Korvel.SerializableMatrix";
const char* const VectorClass = "Korvel.SerializableVec3";

const Type Single = Type::Of(PrimitiveType::Single);
const Type Int32 = Type::Of(PrimitiveType::Int32);

Type AppClass(const char* name) {
    return Type::Class(name, AppLibrary);
}
// An array of arrays, not one block of 16 floats: each row is an object of its own and can be null
// or of another length, which is why Matrix() checks row by row.
Type MatrixRows() {
    return Type::ArrayOf(Type::ArrayOf(Single));
}

ClassPtr VectorGraph(const SerializableVec3& vector) {
    return MakeClass(VectorClass, AppLibrary,
                     {{"x", Single, vector.x}, {"y", Single, vector.y}, {"z", Single, vector.z}});
}

ClassPtr MatrixGraph(const SerializableMatrix& matrix) {
    std::vector<Value> rows;
    for (const auto& row : matrix.Matrix) {
        rows.emplace_back(MakeArray(Single, std::vector<Value>(row.begin(), row.end())));
    }
    return MakeClass(MatrixClass, AppLibrary,
                     {{"Matrix", MatrixRows(), MakeArray(Type::ArrayOf(Single), std::move(rows))}});
}

/// Reads a graph back; the reader has already checked every class against the schemas, so only
/// nulls and array lengths remain to be checked.
class GraphReader {
public:
    korvel::Result<FloatBrushDrawing> Drawing(const Value& root) {
        const auto* object = std::get_if<ClassPtr>(&root);
        // Rejects a root that is no class object, a null one, or one of another class; the order
        // matters because each test relies on the one before.
        if (!object || !*object || (*object)->name != DrawingClass) {
            return korvel::Failure{"the file holds no drawing"};
        }
        FloatBrushDrawing drawing;
        // A nameless drawing carries null in Name, so Get finds no text and drawing.Name stays
        // unset, as before a first save.
        if (const auto* name = (*object)->Get<std::string>("Name")) {
            drawing.Name = *name;
        }
        auto strokes = Items(**object, "Strokes");
        if (!strokes) {
            return korvel::Failure{strokes.Error()};
        }
        for (const Value& item : *strokes) {
            auto stroke = Stroke(item);
            if (!stroke) {
                return korvel::Failure{stroke.Error()};
            }
            drawing.Strokes.push_back(*stroke);
        }
        return drawing;
    }

private:
    // A missing or null list reads as an empty one; other values go to ListItems, whose failure is
    // passed on. The span does not own its elements, so the graph must outlive the loop over it.
    korvel::Result<std::span<const Value>> Items(const ClassObject& object, const char* member) {
        const Value* list = object.Find(member);
        if (!list || std::holds_alternative<std::monostate>(*list)) {
            return std::span<const Value>();
        }
        return ListItems(*list);
    }

    // Null both for a value of another kind and for an empty class pointer, so callers need one
    // test.
    static const ClassObject* Object(const Value& value) {
        const auto* object = std::get_if<ClassPtr>(&value);
        return object && *object ? object->get() : nullptr;
    }

    // Never fails: a missing vector, or a component that is not a float, reads as 0.
    static SerializableVec3 Vector(const Value* value) {
        SerializableVec3 vector;
        if (const ClassObject* object = value ? Object(*value) : nullptr) {
            vector.x = object->Get<float>("x") ? *object->Get<float>("x") : 0;
            vector.y = object->Get<float>("y") ? *object->Get<float>("y") : 0;
            vector.z = object->Get<float>("z") ? *object->Get<float>("z") : 0;
        }
        return vector;
    }

    // A missing or null matrix is accepted and stays all zeros, not identity; a matrix that is
    // there must be exactly 4 by 4.
    static korvel::Result<SerializableMatrix> Matrix(const Value* value) {
        SerializableMatrix matrix;
        const ClassObject* object = value ? Object(*value) : nullptr;
        const ArrayPtr* rows = object ? object->Get<ArrayPtr>("Matrix") : nullptr;
        if (!rows || !*rows) {
            return matrix;
        }
        if ((*rows)->elements.size() != 4) {
            return korvel::Failure{"a stroke's matrix does not have 4 rows"};
        }
        for (std::size_t row = 0; row < 4; ++row) {
            const auto* cells = std::get_if<ArrayPtr>(&(*rows)->elements[row]);
            if (!cells || !*cells || (*cells)->elements.size() != 4) {
                return korvel::Failure{"a stroke's matrix row does not have 4 columns"};
            }
            for (std::size_t column = 0; column < 4; ++column) {
                const auto* cell = std::get_if<float>(&(*cells)->elements[column]);
                matrix.Matrix[row][column] = cell ? *cell : 0;
            }
        }
        return matrix;
    }

    // Gives one shared section per graph object. If strokes A and B both refer to object S, A's
    // call builds the section and stores it in the map, and B's call returns the same pointer.
    korvel::Result<std::shared_ptr<FloatBrushSection>> Section(const Value& value) {
        const ClassObject* object = Object(value);
        if (!object) {
            return korvel::Failure{"a stroke holds an empty section"};
        }
        if (auto known = sections.find(object); known != sections.end()) {
            return known->second;
        }
        auto section = std::make_shared<FloatBrushSection>();
        section->Point = Vector(object->Find("Point"));
        auto matrix = Matrix(object->Find("Matrix"));
        if (!matrix) {
            return korvel::Failure{matrix.Error()};
        }
        section->Matrix = *matrix;
        sections[object] = section;
        return section;
    }

    // Strokes are not looked up as sections are: an object listed twice becomes two strokes, which
    // still share their sections.
    korvel::Result<std::shared_ptr<FloatBrushStroke>> Stroke(const Value& value) {
        const ClassObject* object = Object(value);
        if (!object) {
            return korvel::Failure{"the drawing holds an empty stroke"};
        }
        auto stroke = std::make_shared<FloatBrushStroke>();
        const auto number = [&](const char* name) {
            const float* found = object->Get<float>(name);
            return found ? *found : 0.f;
        };
        stroke->Red = number("Red");
        stroke->Green = number("Green");
        stroke->Blue = number("Blue");
        stroke->BrushSize = number("BrushSize");
        stroke->BrushType =
            object->Get<std::int32_t>("BrushType") ? *object->Get<std::int32_t>("BrushType") : 0;
        stroke->BrushMetallic = number("BrushMetallic");
        stroke->BrushSmoothness = number("BrushSmoothness");
        auto items = Items(*object, "Sections");
        if (!items) {
            return korvel::Failure{items.Error()};
        }
        for (const Value& item : *items) {
            auto section = Section(item);
            if (!section) {
                return korvel::Failure{section.Error()};
            }
            stroke->Sections.push_back(*section);
        }
        stroke->LocalPosition = Vector(object->Find("LocalPosition"));
        stroke->LocalEulers = Vector(object->Find("LocalEulers"));
        return stroke;
    }

    // Keyed by the address of the graph object, so it holds only while that graph is alive; each
    // reading starts with a new reader and an empty map.
    std::map<const ClassObject*, std::shared_ptr<FloatBrushSection>> sections;
};

} // namespace

Value ToGraph(const FloatBrushDrawing& drawing) {
    const Type section = AppClass(SectionClass);
    const Type stroke = AppClass(StrokeClass);
    const Type vector = AppClass(VectorClass);
    // Compares addresses, not contents: two equal sections held as separate objects are written as
    // two.
    std::map<const FloatBrushSection*, ClassPtr> written;
    std::vector<Value> strokes;
    for (const auto& each : drawing.Strokes) {
        if (!each) {
            strokes.emplace_back(std::monostate{});
            continue;
        }
        std::vector<Value> sections;
        for (const auto& sample : each->Sections) {
            if (!sample) {
                sections.emplace_back(std::monostate{});
                continue;
            }
            // operator[] adds a null pointer for a section not seen before, and the reference lets
            // the new graph fill that slot. With strokes {s1, s2} and {s2}, the second s2 finds
            // its slot filled and reuses the object.
            ClassPtr& graph = written[sample.get()];
            if (!graph) {
                graph = MakeClass(SectionClass, AppLibrary,
                                  {{"Point", vector, VectorGraph(sample->Point)},
                                   {"Matrix", AppClass(MatrixClass), MatrixGraph(sample->Matrix)}});
            }
            sections.emplace_back(graph);
        }
        strokes.emplace_back(
            MakeClass(StrokeClass, AppLibrary,
                      {{"Red", Single, each->Red},
                       {"Green", Single, each->Green},
                       {"Blue", Single, each->Blue},
                       {"BrushSize", Single, each->BrushSize},
                       {"BrushType", Int32, std::int32_t{each->BrushType}},
                       {"BrushMetallic", Single, each->BrushMetallic},
                       {"BrushSmoothness", Single, each->BrushSmoothness},
                       {"Sections", ListType(section), MakeList(section, std::move(sections))},
                       {"LocalPosition", vector, VectorGraph(each->LocalPosition)},
                       {"LocalEulers", vector, VectorGraph(each->LocalEulers)}}));
    }
    // No name becomes null, not an empty text, so reading can tell the two apart.
    Value name = drawing.Name ? Value(*drawing.Name) : Value(std::monostate{});
    return MakeClass(DrawingClass, AppLibrary,
                     {{"Name", Type::String(), std::move(name)},
                      {"Strokes", ListType(stroke), MakeList(stroke, std::move(strokes))}});
}

korvel::Result<FloatBrushDrawing> FloatBrushDrawingFromGraph(const Value& root) {
    GraphReader reader;
    return reader.Drawing(root);
}

// Built on the first call and kept from then on, so the returned reference stays valid. Members
// stand in the order ToGraph writes them; a member added there needs its entry here too.
const std::vector<ClassSchema>& FloatBrushDrawingClasses() {
    static const std::vector<ClassSchema> classes = [] {
        const Type vector = AppClass(VectorClass);
        const Type section = AppClass(SectionClass);
        const Type stroke = AppClass(StrokeClass);
        return std::vector<ClassSchema>{
            {DrawingClass, AppLibrary, {{"Name", Type::String()}, {"Strokes", ListType(stroke)}}},
            {StrokeClass,
             AppLibrary,
             {{"Red", Single},
              {"Green", Single},
              {"Blue", Single},
              {"BrushSize", Single},
              {"BrushType", Int32},
              {"BrushMetallic", Single},
              {"BrushSmoothness", Single},
              {"Sections", ListType(section)},
              {"LocalPosition", vector},
              {"LocalEulers", vector}}},
            {SectionClass, AppLibrary, {{"Point", vector}, {"Matrix", AppClass(MatrixClass)}}},
            {MatrixClass, AppLibrary, {{"Matrix", MatrixRows()}}},
            {VectorClass, AppLibrary, {{"x", Single}, {"y", Single}, {"z", Single}}},
            ListSchema(stroke),
            ListSchema(section),
        };
    }();
    return classes;
}

} // namespace Korvel
