#pragma once

#include "base/Lifeline.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace korvel {

/// Logs an exception that escaped an event listener, a hook or a task; the caller goes on.
void ReportEscapedException(std::exception_ptr error, const char* where);

/// Identifies a subscription made without an owner.
enum class SubscriptionId : std::uint64_t {};

/// A multicast event. A raise calls the listeners that were subscribed when it began, in the order
/// they subscribed, skipping any whose owner has died or that were unsubscribed since. A listener
/// may subscribe, unsubscribe or destroy anything, itself included. An exception that escapes a
/// listener is logged and the raise goes on. Main thread only.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    /// Calls `listener` on each raise until `owner` dies or is unsubscribed.
    void Subscribe(const Mortal* owner, Listener listener) { Add(owner->GetLifeline(), std::move(listener)); }

    /// Calls `listener` on each raise until Unsubscribe(id) is called with the returned id.
    SubscriptionId Subscribe(Listener listener) { return Add(Lifeline(), std::move(listener)); }

    /// Ends every subscription of `owner`.
    void Unsubscribe(const Mortal* owner) {
        RemoveIf([&](const Entry& entry) { return entry.owner.SameAs(owner->GetLifeline()); });
    }
    void Unsubscribe(SubscriptionId id) {
        RemoveIf([&](const Entry& entry) { return entry.id == id; });
    }
    void Clear() {
        RemoveIf([](const Entry&) { return true; });
    }

    bool HasListeners() const {
        if (!entries) {
            return false;
        }
        for (const Entry& entry : *entries) {
            if (entry.owner.Empty() || entry.owner.Alive()) {
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = entries;
        if (!snapshot) {
            return;
        }
        for (const Entry& entry : *snapshot) {
            if (!*entry.subscribed || (!entry.owner.Empty() && !entry.owner.Alive())) {
                continue;
            }
            try {
                (*entry.listener)(args...);
            } catch (...) {
                ReportEscapedException(std::current_exception(), "event listener");
            }
        }
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        SubscriptionId id;
        Lifeline owner;
        std::shared_ptr<Listener> listener;
        std::shared_ptr<bool> subscribed;
    };
    using List = std::vector<Entry>;

    SubscriptionId Add(Lifeline owner, Listener listener) {
        auto next = std::make_shared<List>();
        if (entries) {
            next->reserve(entries->size() + 1);
            for (const Entry& entry : *entries) {
                if (entry.owner.Empty() || entry.owner.Alive()) {
                    next->push_back(entry);
                }
            }
        }
        const SubscriptionId id{++lastId};
        next->push_back({id, std::move(owner), std::make_shared<Listener>(std::move(listener)),
                         std::make_shared<bool>(true)});
        entries = std::move(next);
        return id;
    }

    template <class Predicate>
    void RemoveIf(Predicate matches) {
        if (!entries) {
            return;
        }
        auto next = std::make_shared<List>();
        for (const Entry& entry : *entries) {
            if (matches(entry)) {
                *entry.subscribed = false;
            } else {
                next->push_back(entry);
            }
        }
        entries = std::move(next);
    }

    std::shared_ptr<const List> entries;
    std::uint64_t lastId = 0;
};

} // namespace korvel
