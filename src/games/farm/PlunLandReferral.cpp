/*
 * Offers the friend challenge and keeps count of how it was answered. Init connects the buttons,
 * loads the counters and stores which prompt this is, and that flag picks the counter, key and
 * analytics variant for later answers. A challenge goes out through the share helper and is
 * settled in ShareFinished, while a skip is settled on the spot; both paths end by raising
 * ReferralClicked. IsEligible is meaningful only after Init, because the counters stand at zero
 * until then.
 */
#include "games/farm/PlunLandReferral.h"

#include "base/Clock.h"
#include "engine/gui/controls/Button.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "games/farm/PlunLandAnalytics.h"
#include "platform/Preferences.h"
#include "services/sharing/ShareMediaHelper.h"

namespace Korvel::Farm {
namespace {

// These keys name counts already stored on the device; renaming one makes that count start at 0
// again.
const char* const SkippedKey = "plunlandskipped";
const char* const ChallengedKey = "plunlandchallenged";
const char* const LateSkippedKey = "plunlandskippedlate";
const char* const LateChallengedKey = "plunlandchallengedlate";

} // namespace

void PlunLandReferral::Describe(korvel::Properties<PlunLandReferral>& properties) {
    properties.Field("LinkText", &PlunLandReferral::LinkText);
    properties.Field("Popup", &PlunLandReferral::Popup);
    properties.Field("ChallengeButton", &PlunLandReferral::ChallengeButton);
    properties.Field("SkipButton", &PlunLandReferral::SkipButton);
    properties.Field("ChallengeCountLimit", &PlunLandReferral::ChallengeCountLimit);
    properties.Field("SkipCountLimit", &PlunLandReferral::SkipCountLimit);
}

void PlunLandReferral::Init(bool late) {
    latePrompt = late;
    if (ChallengeButton) {
        ChallengeButton->OnClick.Subscribe(this, [this] { onChallenge(); });
    }
    if (SkipButton) {
        SkipButton->OnClick.Subscribe(this, [this] { onSkip(); });
    }
    // Both pairs are loaded whatever `late` says, since IsEligible may be asked about either kind.
    skippedCount = korvel::Preferences::GetInt(SkippedKey, 0);
    challengedCount = korvel::Preferences::GetInt(ChallengedKey, 0);
    lateSkippedCount = korvel::Preferences::GetInt(LateSkippedKey, 0);
    lateChallengedCount = korvel::Preferences::GetInt(LateChallengedKey, 0);
    korvel::Engine::Current().ApplicationPaused.Subscribe(this, [this](bool paused) { onPaused(paused); });
}

void PlunLandReferral::OnCreate() {
    // Every text share of the app answers through the one static event, so a prompt hears also a
    // share it did not start.
    ShareMediaHelper::ShareCompleted().Subscribe(this, [this](bool success) { ShareFinished(success); });
}

void PlunLandReferral::OnDestroy() {
    korvel::Engine::Current().ApplicationPaused.Unsubscribe(this);
    ShareMediaHelper::ShareCompleted().Unsubscribe(this);
}

void PlunLandReferral::SetPopup(bool enabled) {
    if (Popup) {
        Popup->SetActive(enabled);
    }
    if (enabled) {
        PlunLandAnalytics::ReferralShown(latePrompt);
    }
}

// Both limits must still be unreached. With the defaults of 3 skips and 1 challenge, two skips
// leave the prompt eligible; the third skip or the first successful share ends it.
bool PlunLandReferral::IsEligible(bool late) const {
    const int skipped = late ? lateSkippedCount : skippedCount;
    const int challenged = late ? lateChallengedCount : challengedCount;
    return skipped < SkipCountLimit && challenged < ChallengeCountLimit;
}

void PlunLandReferral::onChallenge() {
    // Set before the share starts, so that onPaused can tell the return from this challenge from
    // an ordinary resume.
    pausedForReferral = true;
    clickedTime = korvel::Clock::Current().UtcNow().ToLocal();
    auto* sharing = GetScene().FindObjectOfType<ShareMediaHelper>();
    if (!sharing) {
        sharing = GetScene().CreateObject("ShareMedia")->AddComponent<ShareMediaHelper>();
    }
    // The chooser answers at once, through ShareFinished.
    sharing->ShareText(LinkText);
    SetPopup(false);
}

void PlunLandReferral::ShareFinished(bool success) {
    if (success) {
        // A reference to the member, so the raised count is what IsEligible reads next as well as
        // what is stored. A failed share leaves the count alone.
        int& count = latePrompt ? lateChallengedCount : challengedCount;
        ++count;
        korvel::Preferences::SetInt(latePrompt ? LateChallengedKey : ChallengedKey, count);
        PlunLandAnalytics::ReferralClicked(latePrompt, count);
    } else {
        PlunLandAnalytics::ReferralInterrupted(latePrompt);
    }
    ReferralClicked.Raise(success);
}

void PlunLandReferral::onSkip() {
    int& count = latePrompt ? lateSkippedCount : skippedCount;
    ++count;
    korvel::Preferences::SetInt(latePrompt ? LateSkippedKey : SkippedKey, count);
    PlunLandAnalytics::ReferralSkipped(latePrompt, count);
    SetPopup(false);
    // Listeners get the same false as after a failed share; only the counters and analytics tell
    // the two apart.
    ReferralClicked.Raise(false);
}

// Measures from the click to the first resume after it, then clears the flag so that later resumes
// report nothing.
void PlunLandReferral::onPaused(bool paused) {
    if (paused || !pausedForReferral) {
        return;
    }
    const double seconds = korvel::Clock::Current().UtcNow().ToLocal().SecondsSince(clickedTime);
    PlunLandAnalytics::ReferralSuspendTime(latePrompt, seconds);
    pausedForReferral = false;
}

} // namespace Korvel::Farm
