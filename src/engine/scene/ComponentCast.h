#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace korvel {

/// dynamic_cast<T*> of a live component, remembered by the component's concrete type. Where a T
/// lies within an object of a given concrete type never changes, while a dynamic_cast that fails
/// across shared libraries compares type names as strings: the walks over every object of a page
/// that run each frame (layout keys, hit tests, drawing) cannot pay that for every component.
template <class T, class C>
T* ComponentCast(C* component) {
    if (!component) {
        return nullptr;
    }
    constexpr std::ptrdiff_t NotAT = PTRDIFF_MIN;
    // One table a thread: objects may be built on workers.
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    using Byte = std::conditional_t<std::is_const_v<C> || std::is_const_v<T>, const char, char>;
    Byte* bytes = reinterpret_cast<Byte*>(component);
    const std::type_info* type = &typeid(*component);
    auto known = offsets.find(type);
    if (known == offsets.end()) {
        T* match = dynamic_cast<T*>(component);
        const std::ptrdiff_t offset = match ? reinterpret_cast<Byte*>(match) - bytes : NotAT;
        known = offsets.emplace(type, offset).first;
    }
    return known->second == NotAT ? nullptr : reinterpret_cast<T*>(bytes + known->second);
}

} // namespace korvel
