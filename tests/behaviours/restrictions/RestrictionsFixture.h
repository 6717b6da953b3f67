#pragma once

#include "behaviours/BehavioursFixture.h"

#include "contracts/AbstractRestriction.h"

#include <optional>

namespace Korvel::testing {

/// Restriction tests: rules on content items, started as the content gate starts them.
class RestrictionsTest : public BehavioursTest {
public:
    /// The rule's one answer to Init (none when it did not answer).
    static std::optional<bool> Decide(AbstractRestriction& rule) {
        std::optional<bool> answer;
        const auto id = rule.GotIsRestricted.Subscribe(
            [&answer](AbstractRestriction*, bool restricted) { answer = restricted; });
        rule.Init();
        rule.GotIsRestricted.Unsubscribe(id);
        return answer;
    }

    /// Sets the clock's UTC time.
    void SetUtc(int year, int month, int day, int hour, int minute) {
        const korvel::DateTime wanted = *korvel::DateTime::FromCivil(year, month, day, hour, minute);
        clock->Advance((wanted.ticks - clock->UtcNow().ticks) /
                       static_cast<double>(korvel::DateTime::TicksPerSecond));
    }
};

} // namespace Korvel::testing
