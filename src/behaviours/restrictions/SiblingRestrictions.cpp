/*
 * Lets items of one trigger agree on which of them show, although each rule is asked separately.
 * The rules of one class share a static state holding a SelectionPass and the indexes selected so
 * far. The first rule of a pass fills the selection from the sibling list, and the later ones look
 * up their own index in it. The order inside a decision matters: Begin and the clearing of stale
 * data come first, then the selection, then the rule's own answer, and Complete last, because
 * completing the pass empties the selection. The priority rotation also keeps a list of used items
 * that outlives the pass.
 */
#include "behaviours/restrictions/SiblingRestrictions.h"

#include "base/Clock.h"
#include "base/Statics.h"
#include "behaviours/restrictions/SelectionPass.h"
#include "contracts/BehaviourUtility.h"
#include "core/content/ContentController.h"
#include "core/content/ContentParent.h"
#include "engine/scene/Scene.h"
#include "services/localization/LanguageHelper.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Korvel::Restrictions {

namespace {

// An unset optional means that nothing has been selected in this pass, which is also how a search
// without a match leaves it.
struct LanguageState {
    SelectionPass pass;
    std::optional<std::vector<int>> selectedIndexes;
};

// `selectedIndex` is a position in the sibling list, with -1 for no selection.
struct WeightState {
    SelectionPass pass;
    int selectedIndex = -1;
};

/// (group, sibling index).
using GroupIndex = std::pair<int, int>;

// `selectedIndices` belongs to the running pass, while `usedIndices` carries the rotation from one
// pass to the next. Both store the group with the index, so several groups can share the two lists
// without mixing.
struct PriorityState {
    SelectionPass pass;
    std::vector<GroupIndex> selectedIndices;
    std::vector<GroupIndex> usedIndices;

    bool Selected(GroupIndex entry) const {
        return std::find(selectedIndices.begin(), selectedIndices.end(), entry) != selectedIndices.end();
    }
    bool Used(GroupIndex entry) const {
        return std::find(usedIndices.begin(), usedIndices.end(), entry) != usedIndices.end();
    }
    /// What the pass showed counts as used from now on.
    void Finalise() {
        usedIndices.insert(usedIndices.end(), selectedIndices.begin(), selectedIndices.end());
        selectedIndices.clear();
    }
};

const IContentParent* ParentOf(const korvel::GameObject& object) {
    return object.GetComponentInParent<IContentParent>();
}

// Does nothing when the scene has no controller or the object has no content parent above it.
void RemoveContentParentOf(korvel::GameObject& object) {
    auto* controller = object.GetScene().FindObjectOfType<ContentController>();
    auto* parent = object.GetComponentInParent<ContentParent>();
    if (controller && parent) {
        controller->RemoveContentParent(parent);
    }
}

} // namespace

// --- Language -----------------------------------------------------------------------------------

void Language::Init() {
    // Without a listener nothing is decided, so this rule is not counted in the pass either.
    if (HasListener()) {
        Answer(Restricted());
    }
}

bool Language::Restricted() {
    LanguageState& state = korvel::Static<LanguageState>();
    int own = -1;
    const auto siblings = BehaviourUtility::GetCurrentRestrictionList<Language>(&gameObject(), own);
    if (state.pass.Begin(this, ParentOf(gameObject()))) {
        state.selectedIndexes.reset();
    }
    // With siblings "en", "de", "en", a device set to "de" selects index 1, and one set to "fr"
    // falls back to indexes 0 and 2. If there is no English item either, the optional stays unset,
    // every sibling is hidden, and the next one repeats the search.
    if (!state.selectedIndexes) {
        const auto select = [&](const std::string& language) {
            std::vector<int> indexes;
            for (std::size_t i = 0; i < siblings.size(); ++i) {
                if (siblings[i]->ContentLanguage == language) {
                    indexes.push_back(static_cast<int>(i));
                }
            }
            return indexes;
        };
        std::vector<int> chosen = select(Utils::LanguageHelper::Get2LetterISOCodeFromSystemLanguage());
        if (chosen.empty()) {
            chosen = select("en");
        }
        if (!chosen.empty()) {
            state.selectedIndexes = std::move(chosen);
        }
    }
    const bool shown = state.selectedIndexes &&
                       std::find(state.selectedIndexes->begin(), state.selectedIndexes->end(), own) !=
                           state.selectedIndexes->end();
    // `shown` has to be worked out before this point: the last sibling's call completes the pass
    // and clears the selection it was answered from.
    if (state.pass.Complete(static_cast<int>(siblings.size()))) {
        state.selectedIndexes.reset();
    }
    return !shown;
}

// --- RandomWeight -------------------------------------------------------------------------------

void RandomWeight::Init() {
    if (HasListener()) {
        Answer(Restricted());
    }
}

bool RandomWeight::Restricted() {
    WeightState& state = korvel::Static<WeightState>();
    int own = -1;
    const auto siblings = BehaviourUtility::GetCurrentRestrictionList<RandomWeight>(&gameObject(), own);
    if (state.pass.Begin(this, ParentOf(gameObject()))) {
        state.selectedIndex = -1;
    }
    if (state.selectedIndex == -1) {
        // Negative weights count as 0 here and in the walk below; both places must agree, or the
        // draw could run past the last item.
        int total = 0;
        for (const RandomWeight* sibling : siblings) {
            total += std::max(sibling->Weight, 0);
        }
        // The upper bound is exclusive. Weights 2, 0, 3 give a total of 5: draws 0 and 1 fall
        // below zero at index 0, draws 2 to 4 at index 2, and the zero weight is never picked.
        // With a total of 0 the draw stays at 0, no index is selected and all siblings are hidden.
        int draw = total > 0 ? korvel::Random::Current().Range(0, total) : 0;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            draw -= std::max(siblings[i]->Weight, 0);
            if (draw < 0) {
                state.selectedIndex = static_cast<int>(i);
                break;
            }
        }
    }
    const bool shown = state.selectedIndex != -1 && state.selectedIndex == own;
    if (state.pass.Complete(static_cast<int>(siblings.size()))) {
        state.selectedIndex = -1;
    }
    return !shown;
}

void RandomWeight::OnTrackingLost() {
    if (ReRaffleOnScan) {
        RemoveContentParentOf(gameObject());
    }
}

// --- RandomPriority -----------------------------------------------------------------------------

void RandomPriority::Init() {
    if (HasListener()) {
        Answer(Restricted());
    }
}

bool RandomPriority::Restricted() {
    const bool shown = decide();
    if (shown) {
        // Taken only when the item shows, so a rule that has never shown has no start time and
        // OnTrackingLost leaves its trigger alone.
        startTime = korvel::Clock::Current().UtcNow();
    }
    return !shown;
}

bool RandomPriority::decide() {
    PriorityState& state = korvel::Static<PriorityState>();
    if (Group == 0) {
        Group = 1;
    }
    int own = -1;
    const auto siblings = BehaviourUtility::GetCurrentRestrictionList<RandomPriority>(&gameObject(), own);
    std::vector<int> members;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        // Siblings that have not decided yet may still hold 0, so they are normalised here too;
        // otherwise the members found would depend on who is asked first.
        if (siblings[i]->Group == 0) {
            siblings[i]->Group = 1;
        }
        if (siblings[i]->Group == Group) {
            members.push_back(static_cast<int>(i));
        }
    }
    if (state.pass.Begin(this, ParentOf(gameObject()))) {
        // Whatever the last run left open is over: what it showed counts as used.
        state.Finalise();
    }
    // The rotation starts again once no member is left unused.
    if (std::all_of(members.begin(), members.end(), [&](int i) { return state.Used({Group, i}); })) {
        // Entries of other groups stay, so each group rotates at its own pace. Items selected in
        // the running pass enter `usedIndices` only with Finalise, so a later sibling of the same
        // pass does not restart the rotation.
        std::erase_if(state.usedIndices, [this](const GroupIndex& entry) { return entry.first == Group; });
    }
    // Checked per group: in a trigger with groups 1 and 2, the first rule asked from each group
    // selects for that group.
    const bool groupSelected = std::any_of(state.selectedIndices.begin(), state.selectedIndices.end(),
                                           [this](const GroupIndex& entry) { return entry.first == Group; });
    if (!groupSelected) {
        // Priorities below -1 never reach the top, so such members are never candidates.
        int top = -1;
        // With unused priorities 5, 5, 2 the top is 5 and the first two are candidates.
        // RandomizeOne shows one of them in this pass, the other in the next, and the item with 2
        // after that.
        for (int i : members) {
            if (!state.Used({Group, i})) {
                top = std::max(top, siblings[i]->Priority);
            }
        }
        std::vector<int> candidates;
        for (int i : members) {
            if (!state.Used({Group, i}) && siblings[i]->Priority == top) {
                candidates.push_back(i);
            }
        }
        // The setting of the rule that happens to select decides for the whole group, since later
        // members skip this block.
        if (SamePriorityBehaviour == PriorityBehaviour::SelectAll) {
            for (int i : candidates) {
                state.selectedIndices.emplace_back(Group, i);
            }
        } else if (!candidates.empty()) {
            const int drawn = korvel::Random::Current().Range(0, static_cast<int>(candidates.size()));
            state.selectedIndices.emplace_back(Group, candidates[static_cast<std::size_t>(drawn)]);
        }
    }
    // Read before Complete, because Finalise moves the selection into the used list.
    const bool shown = state.Selected({Group, own});
    if (state.pass.Complete(static_cast<int>(siblings.size()))) {
        state.Finalise();
    }
    return shown;
}

void RandomPriority::OnTrackingLost() {
    if (!startTime) {
        return;
    }
    // The division is done in double, so fractions of a second count. With a RescanTime of 10,
    // losing the trigger after 10.5 seconds drops it, while exactly 10 keeps it.
    const double shownFor = (korvel::Clock::Current().UtcNow().ticks - startTime->ticks) /
                            static_cast<double>(korvel::DateTime::TicksPerSecond);
    if (shownFor > RescanTime) {
        RemoveContentParentOf(gameObject());
    }
}

} // namespace Korvel::Restrictions
