#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace korvel {

/// Holds the app-wide mutable state that would otherwise be static: one instance of each type
/// asked for through Static<T>(), created on first use and destroyed, newest first, with the scope.
/// The engine owns one, so every engine (and every test) starts clean. Main thread only.
class StaticScope {
public:
    StaticScope();
    ~StaticScope();
    StaticScope(const StaticScope&) = delete;
    StaticScope& operator=(const StaticScope&) = delete;

    /// The innermost live scope; a process-wide fallback scope when none was made.
    static StaticScope& Current();

    template <class T>
    T& Get() {
        const std::size_t slot = SlotOf<T>();
        if (slot >= slots.size() || !slots[slot]) {
            Put(slot, std::make_shared<T>());
        }
        return *static_cast<T*>(slots[slot].get());
    }

private:
    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }
    static std::size_t NextSlot();
    void Put(std::size_t slot, std::shared_ptr<void> value);

    std::vector<std::shared_ptr<void>> slots;
    std::vector<std::size_t> creationOrder;
    StaticScope* outer = nullptr;
};

/// The current scope's instance of T (default-constructed on first use).
template <class T>
T& Static() {
    return StaticScope::Current().Get<T>();
}

} // namespace korvel
