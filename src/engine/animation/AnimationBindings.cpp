/*
 * Turns a component type and a property name into a getter and setter for one float. Bind finds
 * the component, asks the binders added for its type in the order they were added, and falls back
 * to the property table, whose values are read and written as JSON. Table bindings hold raw
 * pointers into the component, so they are valid only while it lives.
 */
#include "engine/animation/AnimationBindings.h"

#include "base/Statics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

namespace korvel::AnimationBindings {
namespace {

struct BinderState {
    std::unordered_map<std::string, std::vector<Binder>> binders;
};

/// The index of a vector or colour component by its letter.
int ComponentIndex(std::string_view letter) {
    if (letter == "x" || letter == "r") {
        return 0;
    }
    if (letter == "y" || letter == "g") {
        return 1;
    }
    if (letter == "z" || letter == "b") {
        return 2;
    }
    if (letter == "w" || letter == "a") {
        return 3;
    }
    return -1;
}

std::optional<FloatBinding> BindTableProperty(Component& component, const TypeEntry& entry,
                                              std::string_view property) {
    std::string_view name = property;
    int element = -1;
    // "Offset.y" becomes the name "Offset" and element 1. Without a dot element stays -1, which
    // stands for the whole property.
    if (const auto dot = property.rfind('.'); dot != std::string_view::npos) {
        element = ComponentIndex(property.substr(dot + 1));
        if (element < 0) {
            return std::nullopt;
        }
        name = property.substr(0, dot);
    }
    const Property* bound = entry.properties.Find(name);
    if (!bound) {
        return std::nullopt;
    }
    void* self = entry.self(&component);
    const ReferenceContext context;
    Json probe;
    // Reads the value once to learn its shape: a whole property must be a number, an element must
    // lie within an array. "w" on an array of three is refused, as 3 < 3 fails.
    bound->ToJson(self, probe, context);
    if (element < 0 ? !probe.is_number() : !(probe.is_array() && element < static_cast<int>(probe.size()))) {
        return std::nullopt;
    }
    FloatBinding binding;
    binding.get = [bound, self, element] {
        Json value;
        bound->ToJson(self, value, ReferenceContext());
        const Json& number = element < 0 ? value : value[static_cast<std::size_t>(element)];
        return number.is_number() ? number.get<float>() : 0.0f;
    };
    binding.set = [bound, self, element](float v) {
        Json value;
        if (element < 0) {
            value = v;
        } else {
            // SetFromJson takes the whole property, so the current value is read first and the
            // other elements keep theirs.
            bound->ToJson(self, value, ReferenceContext());
            value[static_cast<std::size_t>(element)] = v;
        }
        (void)bound->SetFromJson(self, value, ReferenceContext());
    };
    return binding;
}

} // namespace

void AddBinder(std::string componentType, Binder binder) {
    Static<BinderState>().binders[std::move(componentType)].push_back(std::move(binder));
}

std::optional<FloatBinding> Bind(GameObject& object, std::string_view componentType,
                                 std::string_view property, Component** found) {
    const TypeRegistry& types = object.GetScene().Types();
    BinderState& state = Static<BinderState>();
    for (Component* component : object.Components()) {
        const TypeEntry* entry = types.Find(*component);
        // Either form of the type name matches, but binders are looked up by the registered one.
        if (!entry || (entry->name != componentType && ShortTypeName(*component) != componentType)) {
            continue;
        }
        if (found) {
            *found = component;
        }
        if (const auto binders = state.binders.find(entry->name); binders != state.binders.end()) {
            for (const Binder& binder : binders->second) {
                if (auto binding = binder(*component, property)) {
                    return binding;
                }
            }
        }
        // The first matching component settles the result; later ones are not tried even if this
        // gives no binding.
        return BindTableProperty(*component, *entry, property);
    }
    return std::nullopt;
}

} // namespace korvel::AnimationBindings
