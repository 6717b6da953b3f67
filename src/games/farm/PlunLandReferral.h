#pragma once

#include "base/DateTime.h"
#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <string>

namespace korvel {
class Button;
}

namespace Korvel::Farm {

/// The farm's friend challenge: a popup with a challenge and a skip button, and counters of the
/// answers (the early and the late prompt apart) kept in the preferences for the installation.
class PlunLandReferral final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PlunLandReferral>& properties);

    /// True when the player challenged; false when skipped or the share failed.
    korvel::Event<bool> ReferralClicked;
    std::string LinkText;
    korvel::Handle<korvel::GameObject> Popup;
    korvel::Handle<korvel::Button> ChallengeButton;
    korvel::Handle<korvel::Button> SkipButton;
    int ChallengeCountLimit = 1;
    int SkipCountLimit = 3;

    /// Once, by the farm root: which prompt this is, its buttons, its counters.
    void Init(bool late);
    void SetPopup(bool enabled);
    /// Whether the prompt of this kind may still be offered.
    bool IsEligible(bool late) const;
    /// The share sheet's answer: counts a challenge on success, and answers the farm either way.
    void ShareFinished(bool success);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void onChallenge();
    void onSkip();
    void onPaused(bool paused);

    korvel::DateTime clickedTime;
    bool pausedForReferral = false;
    int skippedCount = 0;
    int challengedCount = 0;
    int lateSkippedCount = 0;
    int lateChallengedCount = 0;
    bool latePrompt = false;
};

} // namespace Korvel::Farm
