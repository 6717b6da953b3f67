#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

namespace Korvel {

/// Base of every restriction: a rule, created from a backend record on a content object, that
/// decides whether this user, here and now, gets to see the content. Its public properties are
/// the record's arguments (see AbstractKorvelBehaviour for how a subclass's table is built).
///
/// The content controller adds its handler to GotIsRestricted and calls Init once; the rule
/// answers exactly once per Init, at once or after a request, and only when someone listens.
class AbstractRestriction : public korvel::Component {
public:
    template <class T>
    static void Describe(korvel::Properties<T>&) {}

    /// The answer: (this rule, true when the content must not be shown).
    korvel::Event<AbstractRestriction*, bool> GotIsRestricted;
    /// Set by the content controller when the answer has arrived, never by the rule.
    bool IsFinished = false;
    /// Set by the content controller to the answer.
    bool IsRestricted = false;

    /// Starts the check.
    virtual void Init() = 0;
    virtual void OnTrackingFound() {}
    virtual void OnTrackingLost() {}

protected:
    AbstractRestriction() = default;

    /// Whether anyone waits for the answer; a rule need not even decide without a listener.
    bool HasListener() const { return GotIsRestricted.HasListeners(); }
    /// Gives the answer to whoever listens; nothing without a listener.
    void Answer(bool restricted);
};

} // namespace Korvel
