/*
 * Stores component types so that they can be found by registered name or by C++ type. The entries
 * vector owns them and both maps only point into it, so the three must change together.
 */
#include "engine/scene/TypeRegistry.h"

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

#include <cxxabi.h>

#include <cstdlib>

namespace korvel {

TypeEntry& TypeRegistry::Add(std::unique_ptr<TypeEntry> entry) {
    TypeEntry& raw = *entry;
    if (auto old = byName.find(raw.name); old != byName.end()) {
        // The maps are cleared through the old entry before the vector frees it. Pointers to it
        // that Find gave out earlier end here, and the replacement goes to the end of the order.
        byType.erase(old->second->type);
        entries.erase(std::find_if(entries.begin(), entries.end(),
                                   [&](const auto& held) { return held.get() == old->second; }));
    }
    byName[raw.name] = &raw;
    byType[raw.type] = &raw;
    entries.push_back(std::move(entry));
    return raw;
}

const TypeEntry* TypeRegistry::Find(std::string_view name) const {
    const auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const TypeEntry* TypeRegistry::Find(std::type_index type) const {
    const auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

std::vector<const TypeEntry*> TypeRegistry::All() const {
    std::vector<const TypeEntry*> all;
    for (const auto& entry : entries) {
        all.push_back(entry.get());
    }
    return all;
}

std::string ShortTypeName(const Component& component) {
    std::string name;
    if (Engine::Exists()) {
        if (const TypeEntry* entry = Engine::Current().Types().Find(component)) {
            name = entry->name;
        }
    }
    if (name.empty()) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
        name = status == 0 && demangled ? demangled : typeid(component).name();
        // The demangler allocates its result with malloc; freeing null after a failure is
        // harmless.
        std::free(demangled);
        // Template arguments go first, so their namespaces cannot mislead the search:
        // "a::Pool<b::Item>" becomes "a::Pool", then "Pool".
        name = name.substr(0, name.find('<'));
        if (const auto colons = name.rfind("::"); colons != std::string::npos) {
            name = name.substr(colons + 2);
        }
    }
    if (const auto dot = name.rfind('.'); dot != std::string::npos) {
        name = name.substr(dot + 1);
    }
    return name;
}

} // namespace korvel
