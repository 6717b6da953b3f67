/*
 * Converts the farm inventory to an NRBF object graph and back, and describes the classes such a
 * graph may contain. ToGraph and FromGraph mirror each other, and Classes repeats the same member
 * names and types as a schema, so a change to a saved member has to be made in all three. Writer
 * and Reader each remember the records they have handled, and one instance serves all four item
 * lists so that a record shared between lists stays shared.
 */
#include "games/farm/save/PlunLandSaveGraph.h"

#include <map>

namespace Korvel::Farm::SaveGraph {
namespace {
using namespace korvel::Nrbf;

// These names are stored in the save, and FromGraph compares the root's name with the first, so
// renaming that one makes existing saves fail to load.
const char* const InventoryClass = "PlunLandInventory";
const char* const ItemClass = "PlunLandItem";
const char* const VectorClass = "SerialVector3";
const char* const TaskClass = "PlunLandTask";

const Type Single = Type::Of(PrimitiveType::Single);
const Type Int32 = Type::Of(PrimitiveType::Int32);
const Type Boolean = Type::Of(PrimitiveType::Boolean);
const Type Date = Type::Of(PrimitiveType::DateTime);

Type AppClass(const char* name) {
    return Type::Class(name, AppLibrary);
}

// An absent vector is written as null and Vector reads it back as absent, so an unplaced item does
// not turn into one placed at 0, 0, 0.
Value VectorGraph(const std::optional<SerialVector3>& vector) {
    if (!vector) {
        return std::monostate{};
    }
    return MakeClass(VectorClass, AppLibrary,
                     {{"x", Single, vector->x}, {"y", Single, vector->y}, {"z", Single, vector->z}});
}

ClassPtr TaskGraph(const PlunLandTask& task) {
    return MakeClass(TaskClass, AppLibrary,
                     {{"Index", Int32, std::int32_t{task.Index}},
                      {"Title", Type::String(), task.Title},
                      {"Text", Type::String(), task.Text},
                      {"EndingText", Type::String(), task.EndingText},
                      {"PopupTime", Single, task.PopupTime},
                      {"PredefinedItemID", Type::String(), task.PredefinedItemID}});
}

// Builds the item lists of one graph. Records are recognised by address, so the inventory must
// stay alive and unchanged while a writer is in use. Two separate records with the same InstanceID
// are still written as two objects.
class Writer {
public:
    Value Items(const PlunLandInventory::ItemList& list) {
        std::vector<Value> items;
        for (const ItemPtr& item : list) {
            // Null entries are kept as nulls, so the list has the same length and order after
            // loading.
            items.push_back(Item(item));
        }
        return MakeList(AppClass(ItemClass), std::move(items));
    }

private:
    Value Item(const ItemPtr& item) {
        if (!item) {
            return std::monostate{};
        }
        // Indexing the map inserts an empty pointer for a record not met before, and that
        // emptiness marks it as still to be built. Assigning through the reference also stores the
        // result, so a second meeting returns the same object.
        ClassPtr& graph = written[item.get()];
        if (!graph) {
            korvel::DateTime created = item->CreatedTime;
            graph = MakeClass(ItemClass, AppLibrary,
                              {{"ID", Type::String(), item->ID},
                               {"InstanceID", Type::String(), item->InstanceID},
                               {"Position", AppClass(VectorClass), VectorGraph(item->Position)},
                               {"Rotation", AppClass(VectorClass), VectorGraph(item->Rotation)},
                               {"Claimed", Boolean, item->Claimed},
                               {"Unique", Boolean, item->Unique},
                               {"CreatedTime", Date, created}});
        }
        return graph;
    }

    std::map<const PlunLandItem*, ClassPtr> written;
};

// Folds three cases into null: a missing member, a value that is not a class object, and an empty
// class pointer. Callers then need only one test.
const ClassObject* Object(const Value* value) {
    const auto* object = value ? std::get_if<ClassPtr>(value) : nullptr;
    return object && *object ? object->get() : nullptr;
}

std::string Text(const ClassObject& object, const char* member) {
    const auto* text = object.Get<std::string>(member);
    return text ? *text : std::string();
}

// The fallback is the caller's choice because defaults differ: the first-time flags fall back to
// true, the others to false.
bool Flag(const ClassObject& object, const char* member, bool otherwise) {
    const auto* flag = object.Get<bool>(member);
    return flag ? *flag : otherwise;
}

// No object means no vector, but a missing component reads as 0: an object with only x = 2 and z =
// 5 gives (2, 0, 5).
std::optional<SerialVector3> Vector(const Value* value) {
    const ClassObject* object = Object(value);
    if (!object) {
        return std::nullopt;
    }
    const auto number = [&](const char* name) {
        const float* found = object->Get<float>(name);
        return found ? *found : 0.f;
    };
    return SerialVector3(number("x"), number("y"), number("z"));
}

// Members that are not found become 0 or an empty text, so an incomplete task still loads.
PlunLandTask Task(const ClassObject& object) {
    PlunLandTask task;
    task.Index = object.Get<std::int32_t>("Index") ? *object.Get<std::int32_t>("Index") : 0;
    task.Title = Text(object, "Title");
    task.Text = Text(object, "Text");
    task.EndingText = Text(object, "EndingText");
    task.PopupTime = object.Get<float>("PopupTime") ? *object.Get<float>("PopupTime") : 0;
    task.PredefinedItemID = Text(object, "PredefinedItemID");
    return task;
}

// The counterpart of Writer, keyed by the address of the graph object, so the graph must outlive
// it. An object referenced from two lists becomes one shared record, and a change made through one
// list shows in the other.
class Reader {
public:
    korvel::Status Items(const ClassObject& inventory, const char* member,
                         PlunLandInventory::ItemList& into) {
        const Value* list = inventory.Find(member);
        // A missing or null list counts as empty and succeeds; an error arises only when the value
        // is there but cannot be read as a list.
        if (!list || std::holds_alternative<std::monostate>(*list)) {
            return {};
        }
        auto items = ListItems(*list);
        if (!items) {
            return korvel::Failure{items.Error()};
        }
        for (const Value& entry : *items) {
            into.push_back(Item(Object(&entry)));
        }
        return {};
    }

private:
    ItemPtr Item(const ClassObject* object) {
        if (!object) {
            return nullptr;
        }
        if (auto known = read.find(object); known != read.end()) {
            return known->second;
        }
        // The constructor has already set a new InstanceID and a creation time a week back. The
        // InstanceID is overwritten even when the member is missing, and is then empty, while a
        // missing CreatedTime keeps the constructor's value.
        auto item = std::make_shared<PlunLandItem>();
        item->ID = Text(*object, "ID");
        item->InstanceID = Text(*object, "InstanceID");
        item->Position = Vector(object->Find("Position"));
        item->Rotation = Vector(object->Find("Rotation"));
        item->Claimed = Flag(*object, "Claimed", false);
        item->Unique = Flag(*object, "Unique", false);
        if (const auto* created = object->Get<korvel::DateTime>("CreatedTime")) {
            item->CreatedTime = *created;
        }
        read[object] = item;
        return item;
    }

    std::map<const ClassObject*, ItemPtr> read;
};

} // namespace

Value ToGraph(const PlunLandInventory& inventory) {
    const Type task = AppClass(TaskClass);
    const Type item = AppClass(ItemClass);
    std::vector<Value> completed;
    for (const PlunLandTask& each : inventory.CompletedTasks) {
        completed.emplace_back(TaskGraph(each));
    }
    Writer writer;
    // Without a current task a null is written, which FromGraph reads back as an empty optional.
    Value ongoing =
        inventory.OnGoingTask ? Value(TaskGraph(*inventory.OnGoingTask)) : Value(std::monostate{});
    return MakeClass(InventoryClass, AppLibrary,
                     {{"OnGoingTask", task, std::move(ongoing)},
                      {"CompletedTasks", ListType(task), MakeList(task, std::move(completed))},
                      {"Items", ListType(item), writer.Items(inventory.Items)},
                      {"OwnedItems", ListType(item), writer.Items(inventory.OwnedItems)},
                      {"PlacedItems", ListType(item), writer.Items(inventory.PlacedItems)},
                      {"RecycledItems", ListType(item), writer.Items(inventory.RecycledItems)},
                      {"FirstTimeScanning", Boolean, inventory.FirstTimeScanning},
                      {"FirstTimePlacing", Boolean, inventory.FirstTimePlacing},
                      {"LastCompletedTime", Date, inventory.LastCompletedTime},
                      {"DoubleNextChest", Boolean, inventory.DoubleNextChest}});
}

// Fails for a root of another class or a list that cannot be read, and then returns nothing of
// what was read so far. Other missing members fall back to defaults.
korvel::Result<PlunLandInventory> FromGraph(const Value& root) {
    const ClassObject* object = Object(&root);
    if (!object || object->name != InventoryClass) {
        return korvel::Failure{"the save holds no inventory"};
    }
    PlunLandInventory inventory;
    if (const ClassObject* ongoing = Object(object->Find("OnGoingTask"))) {
        inventory.OnGoingTask = Task(*ongoing);
    }
    if (const Value* tasks = object->Find("CompletedTasks");
        tasks && !std::holds_alternative<std::monostate>(*tasks)) {
        auto items = ListItems(*tasks);
        if (!items) {
            return korvel::Failure{items.Error()};
        }
        for (const Value& entry : *items) {
            // Completed tasks are held by value and cannot be null, so null entries are dropped
            // here, unlike in the item lists.
            if (const ClassObject* task = Object(&entry)) {
                inventory.CompletedTasks.push_back(Task(*task));
            }
        }
    }
    Reader reader;
    // The pairs point into the local inventory, so its lists are filled in place, with the single
    // reader shared between them.
    for (const auto& [member, list] :
         {std::pair{"Items", &inventory.Items}, std::pair{"OwnedItems", &inventory.OwnedItems},
          std::pair{"PlacedItems", &inventory.PlacedItems},
          std::pair{"RecycledItems", &inventory.RecycledItems}}) {
        if (korvel::Status status = reader.Items(*object, member, *list); !status) {
            return korvel::Failure{status.Error()};
        }
    }
    // The fallbacks equal the initial values in PlunLandInventory, so a save lacking these flags
    // behaves like a new farm in this respect.
    inventory.FirstTimeScanning = Flag(*object, "FirstTimeScanning", true);
    inventory.FirstTimePlacing = Flag(*object, "FirstTimePlacing", true);
    if (const auto* last = object->Get<korvel::DateTime>("LastCompletedTime")) {
        inventory.LastCompletedTime = *last;
    }
    inventory.DoubleNextChest = Flag(*object, "DoubleNextChest", false);
    return inventory;
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Both list types need their own schema entry beside the classes they hold.
const std::vector<ClassSchema>& Classes() {
    static const std::vector<ClassSchema> classes = [] {
        const Type task = AppClass(TaskClass);
        const Type item = AppClass(ItemClass);
        const Type vector = AppClass(VectorClass);
        return std::vector<ClassSchema>{
            {InventoryClass,
             AppLibrary,
             {{"OnGoingTask", task},
              {"CompletedTasks", ListType(task)},
              {"Items", ListType(item)},
              {"OwnedItems", ListType(item)},
              {"PlacedItems", ListType(item)},
              {"RecycledItems", ListType(item)},
              {"FirstTimeScanning", Boolean},
              {"FirstTimePlacing", Boolean},
              {"LastCompletedTime", Date},
              {"DoubleNextChest", Boolean}}},
            {ItemClass,
             AppLibrary,
             {{"ID", Type::String()},
              {"InstanceID", Type::String()},
              {"Position", vector},
              {"Rotation", vector},
              {"Claimed", Boolean},
              {"Unique", Boolean},
              {"CreatedTime", Date}}},
            {VectorClass, AppLibrary, {{"x", Single}, {"y", Single}, {"z", Single}}},
            {TaskClass,
             AppLibrary,
             {{"Index", Int32},
              {"Title", Type::String()},
              {"Text", Type::String()},
              {"EndingText", Type::String()},
              {"PopupTime", Single},
              {"PredefinedItemID", Type::String()}}},
            ListSchema(task),
            ListSchema(item),
        };
    }();
    return classes;
}

} // namespace Korvel::Farm::SaveGraph
