#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace korvel {

class Component;

/// What the registry knows of one component type.
struct TypeEntry {
    /// The registered name, as templates and backend records write it.
    std::string name;
    std::type_index type = typeid(void);
    /// Null for abstract types.
    std::function<std::unique_ptr<Component>()> create;
    PropertyTable properties;
    /// Converts a component of this type to the pointer its properties expect.
    void* (*self)(Component*) = nullptr;
    /// Scene packages from outside may create it.
    bool allowedInPackages = false;

    TypeEntry& AllowInPackages() {
        allowedInPackages = true;
        return *this;
    }
};

/// Component types by name, registered by explicit calls (from app/, and from each library's own
/// Register function), never by static initialisers. One per engine.
class TypeRegistry {
public:
    /// Registers T under `name`, with the table its `static void Describe(Properties<T>&)` fills
    /// (none when T declares none). Registering a name again replaces the entry.
    template <class T>
    TypeEntry& Register(std::string name) {
        auto entry = std::make_unique<TypeEntry>();
        entry->name = std::move(name);
        entry->type = typeid(T);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            entry->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        entry->self = [](Component* component) -> void* { return static_cast<T*>(component); };
        if constexpr (requires(Properties<T> & properties) { T::Describe(properties); }) {
            Properties<T> properties(entry->properties);
            T::Describe(properties);
        }
        return Add(std::move(entry));
    }

    const TypeEntry* Find(std::string_view name) const;
    const TypeEntry* Find(std::type_index type) const;
    const TypeEntry* Find(const Component& component) const { return Find(typeid(component)); }
    /// Every entry, in registration order.
    std::vector<const TypeEntry*> All() const;

private:
    TypeEntry& Add(std::unique_ptr<TypeEntry> entry);

    std::vector<std::unique_ptr<TypeEntry>> entries;
    std::unordered_map<std::string, TypeEntry*> byName;
    std::unordered_map<std::type_index, TypeEntry*> byType;
};

/// The class name of a component without namespaces: the registered name's last part when the
/// type is registered, else its C++ name.
std::string ShortTypeName(const Component& component);

} // namespace korvel
