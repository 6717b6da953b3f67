/*
 * Decides whether content shows by looking up a competition in the parent's campaign and comparing
 * its result with the configured one. Init finds or adds a handler on the parent, subscribes and
 * asks it to take part; gotResult then gives the answer. Answer(true) keeps the content hidden,
 * which is also the outcome when the campaign, competition or result is missing.
 */
#include "behaviours/competitions/CompetitionRestriction.h"

#include "base/Log.h"
#include "behaviours/competitions/CompetitionHandler.h"
#include "core/content/ContentParent.h"

namespace Korvel::Restrictions {

void Competition::Init() {
    auto* parent = gameObject().GetComponentInParent<ContentParent>();
    const auto& campaign = parent ? parent->Campaign : nullptr;
    if (!campaign || !campaign->Competitions) {
        Answer(true);
        return;
    }
    KorvelLibrary::Models::Ref<KorvelLibrary::Models::Competition> competition;
    for (const auto& candidate : *campaign->Competitions) {
        if (candidate && candidate->Id.value_or("") == ID) {
            competition = candidate;
            break;
        }
    }
    if (!competition) {
        korvel::Log::Warning("No competition found for this ID");
        Answer(true);
        return;
    }
    CompetitionHandler* handler = nullptr;
    // Restrictions with the same ID under one parent share a handler, and so one request and one
    // try.
    for (CompetitionHandler* candidate : parent->gameObject().GetComponents<CompetitionHandler>()) {
        if (candidate->Competition && candidate->Competition->Id.value_or("") == ID) {
            handler = candidate;
            break;
        }
    }
    if (!handler) {
        handler = parent->gameObject().AddComponent<CompetitionHandler>();
    }
    competitionHandler = handler;
    // Must come before Participate, which can raise the result before it returns, for example when
    // the day's tries are used up.
    handler->GotCompetitionResult.Subscribe(
        this, [this](const CompetitionResultRef& result) { gotResult(result); });
    handler->Participate(competition, campaign);
}

void Competition::gotResult(const CompetitionResultRef& result) {
    if (CompetitionHandler* handler = competitionHandler.Get()) {
        // The handler may raise again for a restriction that joins later; leaving now keeps this
        // one to a single answer.
        handler->GotCompetitionResult.Unsubscribe(this);
    }
    Result = result;
    if (!result) {
        Answer(true);
        return;
    }
    bool shown = result->Type == Type;
    // The tier counts only when the response names one: tier 2 against a WinTier of 3 hides the
    // content, while tier 0 shows it for any win.
    if (shown && result->Response && result->Response->WinTier > 0) {
        shown = result->Response->WinTier == WinTier;
    }
    Answer(!shown);
}

void Competition::OnDestroy() {
    if (CompetitionHandler* handler = competitionHandler.Get()) {
        // The subscription captures this, so it must not outlive the restriction.
        handler->GotCompetitionResult.Unsubscribe(this);
    }
}

} // namespace Korvel::Restrictions
