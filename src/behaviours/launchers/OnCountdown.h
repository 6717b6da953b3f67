#pragma once

#include "base/DateTime.h"
#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"

#include <optional>
#include <string>

namespace korvel {
class Label;
}

namespace Korvel::Behaviours {

/// Fires its target at a fixed moment (UTC, as the record writes it) and shows the time left
/// in the first UI text of its content. The time comes from a time service rather than the
/// device's clock; from its answer on, the countdown follows real time, also while hidden.
class OnCountdown final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<OnCountdown>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("Target", &OnCountdown::Target).Hint("SelectFromBehaviours");
        properties.Argument("Time", &OnCountdown::Time);
    }

    static constexpr const char* WaitingText = "--:--:--:--";
    static constexpr const char* FiredText = "00:00:00";

    void Init() override;

    std::string Target;
    korvel::DateTime Time;

    /// The time left as shown: days:hours:minutes:seconds:hundredths, without the leading fields
    /// that are zero (down to minutes).
    static std::string FormatRemaining(std::int64_t remainingTicks);

private:
    void OnUpdate(float deltaTime) override;
    void show(const std::string& text);

    bool isUpdating = false;
    /// The service's time when it answered, and the real time (seconds since start) then.
    korvel::DateTime serviceTime;
    double answeredAt = 0;
    korvel::Handle<korvel::Label> uiText;
    /// Each Init asks again; an older answer is ignored.
    int request = 0;

    friend struct TimeRequest;
};

} // namespace Korvel::Behaviours
