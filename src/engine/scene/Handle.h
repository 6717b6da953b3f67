#pragma once

#include "base/Lifeline.h"

#include <type_traits>

namespace korvel {

/// A weak reference to a scene object, a component or any other Mortal: it reads as empty once
/// its target is destroyed. Holders never own what they point at. Main thread only.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : pointer(target) {
        if (target) {
            if constexpr (std::is_base_of_v<Mortal, T>) {
                lifeline = static_cast<const Mortal*>(target)->GetLifeline();
            } else {
                const auto* mortal = dynamic_cast<const Mortal*>(target);
                lifeline = mortal ? mortal->GetLifeline() : Lifeline();
            }
            if (lifeline.Empty()) {
                pointer = nullptr;
            }
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    /// The target, or null once it is destroyed.
    T* Get() const { return lifeline.Alive() ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() { *this = Handle(); }

private:
    Lifeline lifeline;
    T* pointer = nullptr;
};

} // namespace korvel
