/*
 * Folds values of many types into one 64-bit number through chained Add calls, each overload
 * reducing its value to the integer one. Both sides of a comparison must add the same values in
 * the same order.
 */
#pragma once

#include "base/Maths.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

namespace korvel {

/// A running hash of the values something was built from: when the key of this frame's values
/// equals the last build's, the build is still good.
class ChangeKey {
public:
    ChangeKey& Add(std::uint64_t value) {
        // The old state is mixed into each step, so order matters: 1 then 2 gives another key than
        // 2 then 1.
        state ^= value + 0x9e3779b97f4a7c15ULL + (state << 6) + (state >> 2);
        return *this;
    }
    ChangeKey& Add(int value) { return Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
    ChangeKey& Add(bool value) { return Add(static_cast<std::uint64_t>(value ? 1 : 2)); }
    // Compares bits and not numbers, so 0.0 and -0.0 give different keys.
    ChangeKey& Add(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return Add(static_cast<std::uint64_t>(bits));
    }
    // Only the address counts, so changed contents go unnoticed. A bare `const char*` lands here
    // too; text needs a string_view.
    ChangeKey& Add(const void* pointer) {
        return Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
    }
    ChangeKey& Add(Vector2 value) { return Add(value.x).Add(value.y); }
    ChangeKey& Add(Vector4 value) { return Add(value.x).Add(value.y).Add(value.z).Add(value.w); }
    ChangeKey& Add(const Color& value) { return Add(value.r).Add(value.g).Add(value.b).Add(value.a); }
    ChangeKey& Add(const Rect& value) { return Add(value.x).Add(value.y).Add(value.width).Add(value.height); }
    ChangeKey& Add(std::string_view text) {
        return Add(static_cast<std::uint64_t>(std::hash<std::string_view>()(text)));
    }
    template <class E>
    requires std::is_enum_v<E> ChangeKey& Add(E value) { return Add(static_cast<int>(value)); }

    std::uint64_t Value() const { return state; }

private:
    std::uint64_t state = 0xcbf29ce484222325ULL;
};

} // namespace korvel
