#include "base/Statics.h"

#include <atomic>

namespace korvel {
namespace {

StaticScope* innermost = nullptr;

StaticScope& Fallback() {
    // Never destroyed: state asked for outside any engine lives as long as the process.
    static StaticScope* fallback = [] {
        auto* scope = new StaticScope();
        return scope;
    }();
    return *fallback;
}

} // namespace

StaticScope::StaticScope() : outer(innermost) {
    innermost = this;
}

StaticScope::~StaticScope() {
    // Newest first, so that later state may rely on earlier state while it dies.
    for (auto it = creationOrder.rbegin(); it != creationOrder.rend(); ++it) {
        slots[*it].reset();
    }
    if (innermost == this) {
        innermost = outer;
    }
}

StaticScope& StaticScope::Current() {
    return innermost ? *innermost : Fallback();
}

std::size_t StaticScope::NextSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void StaticScope::Put(std::size_t slot, std::shared_ptr<void> value) {
    if (slot >= slots.size()) {
        slots.resize(slot + 1);
    }
    slots[slot] = std::move(value);
    creationOrder.push_back(slot);
}

} // namespace korvel
