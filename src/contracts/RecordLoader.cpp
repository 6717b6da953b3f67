#include "contracts/RecordLoader.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

#include <string_view>

namespace Korvel {

using namespace korvel;
namespace Models = KorvelLibrary::Models;

namespace {

/// How one caller of the loader treats what does not fit.
struct Rules {
    std::string_view prefix;
    /// Content behaviours: an argument without a property leaves its record, without a log line.
    bool dropUnknownArguments = false;
    /// Content behaviours: a date that does not read becomes the time of the conversion.
    bool datesFallBackToNow = false;
    /// Restrictions: a value replaced for its form is logged.
    bool logReplacements = false;
};

constexpr Rules TriggerBehaviourRules{"Korvel.Behaviours.Trigger."};
constexpr Rules ContentBehaviourRules{"Korvel.Behaviours.", true, true, false};
constexpr Rules RestrictionRules{"Korvel.Restrictions.", false, false, true};
constexpr Rules BehaviourObjectRules{"Korvel.Behaviours."};

bool IsWholeNumber(const Property& property) {
    const std::string type = property.TypeName();
    return type == "int" || type == "long";
}

/// Now, local, to the second: what a content behaviour's unreadable date becomes.
DateTime LocalNowToTheSecond() {
    const DateTime now = Clock::Current().UtcNow().ToLocal();
    DateTime truncated = now;
    truncated.ticks -= now.ticks % DateTime::TicksPerSecond;
    return truncated;
}

void WriteArgument(const TypeEntry& entry, void* self, const Property& property, const std::string& name,
                   Models::String& value, const Rules& rules) {
    if (property.IsEnum()) {
        if (!value || value->empty()) {
            return;
        }
        if (!property.SetFromText(self, *value)) {
            Log::Warning("Couldn't parse enum \"{}\" is not one of {}", *value, property.TypeName());
            Log::Warning("{}, {}", name, *value);
        }
        return;
    }
    if (property.TypeName() == "bool") {
        // Exactly "true" is true; "True", "1" and a missing value are false.
        property.SetFromText(self, value.value_or(""));
        return;
    }
    if (property.TypeName() == "string") {
        property.SetFromText(self, value.value_or(""));
        return;
    }
    if (property.TypeName() == "DateTime" && rules.datesFallBackToNow) {
        if (value && property.SetFromText(self, Text::Trim(*value))) {
            return;
        }
        value = ValueCodec<DateTime>::ToText(LocalNowToTheSecond());
        property.SetFromText(self, *value);
        return;
    }
    if (!value) {
        Log::Warning("Couldn't write {}.{}: the argument has no value", entry.name, name);
        return;
    }
    const std::string_view text = Text::Trim(*value);
    if (property.SetFromText(self, text)) {
        return;
    }
    if (IsWholeNumber(property) && Text::ParseDouble(text)) {
        // The form of a number, but too large for the property.
        Log::Warning("Couldn't write {}.{}: {} is out of range", entry.name, name, *value);
        return;
    }
    value = IsWholeNumber(property) ? "0" : "0.0";
    // A replaced double goes unreported.
    if (rules.logReplacements && property.TypeName() != "double") {
        Log::Warning("Failed to convert restriction argument ({}) value", name);
    }
    if (!property.SetFromText(self, *value)) {
        Log::Warning("Couldn't write {}.{}: \"{}\" is no {}", entry.name, name, *value, property.TypeName());
    }
}

/// The registry entry of a record's class, or null (logged) when there is none to create.
const TypeEntry* FindClass(const Scene& scene, const Models::String& recordName, const Rules& rules) {
    const std::string typeName = std::string(rules.prefix) + recordName.value_or("");
    const TypeEntry* entry = scene.Types().Find(typeName);
    if (!entry || !entry->create) {
        Log::Warning("Failed to get type for {}", typeName);
        return nullptr;
    }
    return entry;
}

/// Writes each argument of `record` into `component`, in list order.
template <class Record>
void WriteArguments(const TypeEntry& entry, Component& component, Record& record, const Rules& rules) {
    if (!record.Arguments) {
        return;
    }
    void* self = entry.self(&component);
    std::vector<std::string> unknownNames;
    for (const auto& argument : *record.Arguments) {
        if (!argument) {
            continue;
        }
        const std::string name = argument->Name.value_or("");
        const Property* property = entry.properties.Find(name);
        if (!property || !property->IsArgument()) {
            if (rules.dropUnknownArguments) {
                unknownNames.push_back(name);
            } else {
                Log::Warning("couldn't find the property {}", name);
            }
            continue;
        }
        WriteArgument(entry, self, *property, name, argument->Value, rules);
    }
    // The record keeps only the arguments its class understands.
    auto& arguments = *record.Arguments;
    for (const std::string& name : unknownNames) {
        for (auto it = arguments.begin(); it != arguments.end(); ++it) {
            if (*it && (*it)->Name.value_or("") == name) {
                arguments.erase(it);
                break;
            }
        }
    }
}

template <class Record>
Component* Convert(GameObject& target, Record& record, const Rules& rules) {
    const TypeEntry* entry = FindClass(target.GetScene(), record.Name, rules);
    if (!entry) {
        return nullptr;
    }
    Component* component = target.AddComponent(entry->name);
    if (component) {
        WriteArguments(*entry, *component, record, rules);
    }
    return component;
}

template <class Record>
std::vector<Component*> ConvertAll(GameObject& target, const Models::List<Record>& records,
                                   const Rules& rules) {
    std::vector<Component*> created;
    // Index by index: a component's creation may add records, never remove them.
    for (std::size_t i = 0; records && i < records->size(); ++i) {
        const Models::Ref<Record> record = (*records)[i];
        if (!record) {
            continue;
        }
        if (Component* component = Convert(target, *record, rules)) {
            created.push_back(component);
        }
    }
    return created;
}

} // namespace

std::vector<Component*> RecordLoader::LoadTriggerBehaviours(GameObject& contentParent,
                                                            const Models::List<Models::Behavior>& records) {
    return ConvertAll(contentParent, records, TriggerBehaviourRules);
}

std::vector<Component*> RecordLoader::LoadContentBehaviours(GameObject& contentObject,
                                                            const Models::List<Models::Behavior>& records) {
    return ConvertAll(contentObject, records, ContentBehaviourRules);
}

std::vector<Component*> RecordLoader::LoadRestrictions(GameObject& contentObject,
                                                       const Models::List<Models::Restriction>& records) {
    return ConvertAll(contentObject, records, RestrictionRules);
}

Component* RecordLoader::LoadBehaviourObject(Models::Behavior& record) {
    Scene& scene = Scene::Current();
    const TypeEntry* entry = FindClass(scene, record.Name, BehaviourObjectRules);
    if (!entry) {
        return nullptr;
    }
    GameObject* holder = scene.CreateObject("BehaviourObject");
    Component* component = holder->AddComponent(entry->name);
    if (!component) {
        scene.DestroyImmediate(holder);
        return nullptr;
    }
    WriteArguments(*entry, *component, record, BehaviourObjectRules);
    return component;
}

} // namespace Korvel
