/*
 * Compares campaign records by value from the top down: triggers compare contents and behaviours,
 * contents compare their transform, the members of their kind and their lists of named records,
 * and those lists end in pairs of name and value. The templates at the top hold the shared rules,
 * and the public functions are passed down to them as the element comparison. Nothing is kept
 * between calls, and the first difference ends a comparison. Two further checks judge whether a
 * presentation is complete.
 */
#include "core/content/ComparisonUtility.h"

#include "platform/Uri.h"

namespace Korvel {

using namespace KorvelLibrary::Models;
using namespace KorvelLibrary::Models::ContentTypes;

namespace {

/// Both missing, or both present and equal by `same`.
template <class T, class Same>
bool BothMissingOrSame(const Ref<T>& a, const Ref<T>& b, Same same) {
    if (!a || !b) {
        return !a && !b;
    }
    return same(*a, *b);
}

/// Same length, and `same` holds at every index.
template <class T, class Same>
bool SameElements(const std::vector<Ref<T>>& a, const std::vector<Ref<T>>& b, Same same) {
    // Order counts, so A, B differs from B, A, while two empty lists are equal. Null elements are
    // passed on as they are, so `same` has to cope with them.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

/// The rule shared by behaviours, shaders and restrictions: a name and a list of name-value
/// arguments. The second record's list must exist too.
template <class Record, class SameArgument>
bool SameNamedRecord(const Ref<Record>& a, const Ref<Record>& b, SameArgument sameArgument) {
    // Stricter than BothMissingOrSame: two missing records are not equal here, nor are two records
    // that both lack their argument list. Two present but empty lists do pass.
    if (!a || !b || a->Name != b->Name || !a->Arguments || !b->Arguments) {
        return false;
    }
    return SameElements(*a->Arguments, *b->Arguments, sameArgument);
}

template <class Argument>
bool SameArgument(const Ref<Argument>& a, const Ref<Argument>& b) {
    // Two missing arguments count as different, so a list with a null entry never equals another
    // list.
    return a && b && a->Name == b->Name && a->Value == b->Value;
}

// A template because the media kinds using it only need to share these three members, not a base
// class.
template <class Media>
bool SameLoop(const Media& a, const Media& b) {
    return a.Loop == b.Loop && a.LoopStartTime == b.LoopStartTime && a.LoopEndTime == b.LoopEndTime;
}

bool WellFormedImage(const String& imageUrl) {
    return imageUrl && !imageUrl->empty() && korvel::Uri::IsWellFormed(*imageUrl, true);
}

} // namespace

bool ComparisonUtility::ValueEqualContents(const List<Content>& contents1, const List<Content>& contents2) {
    // Two empty lists count as different. GotCampaignData therefore replaces a sub-trigger that
    // has no contents yet with the loaded one, whatever that holds. Testing one list for emptiness
    // is enough, since the sizes must match anyway.
    if (!contents1 || !contents2 || contents1->empty() || contents1->size() != contents2->size()) {
        return false;
    }
    for (std::size_t i = 0; i < contents1->size(); ++i) {
        const Ref<Content>& c1 = (*contents1)[i];
        const Ref<Content>& c2 = (*contents2)[i];
        if (!c1 || !c2) {
            // A kind this version does not know: equal only to another unknown one.
            if (c1 || c2) {
                return false;
            }
            // Both are null, so there is nothing to compare and nothing the code below could
            // dereference.
            continue;
        }
        if (c1->Id != c2->Id || c1->Name != c2->Name) {
            return false;
        }
        if (!ValueEqualTransforms(c1->Transform, c2->Transform) || !ValueEqualContentProperties(c1, c2)) {
            return false;
        }
        // Contents always carry behaviour and shader lists; lacking one counts as a change.
        if (!c1->Behaviors || !c2->Behaviors ||
            !SameElements(*c1->Behaviors, *c2->Behaviors, &ValueEqualBehaviours)) {
            return false;
        }
        if (!c1->Shaders || !c2->Shaders || !SameElements(*c1->Shaders, *c2->Shaders, &ValueEqualShaders)) {
            return false;
        }
        // Restrictions are often missing; two contents without them are equal in that respect.
        if (c1->Restrictions || c2->Restrictions) {
            if (!c1->Restrictions || !c2->Restrictions ||
                !SameElements(*c1->Restrictions, *c2->Restrictions, &ValueEqualRestrictions)) {
                return false;
            }
        }
    }
    return true;
}

bool ComparisonUtility::ValueEqualTriggers(const Ref<Trigger>& trigger1, const Ref<Trigger>& trigger2) {
    // Through ValueEqualContents, two triggers that both lack contents are reported as different.
    if (!trigger1 || !trigger2 || !ValueEqualContents(trigger1->Contents, trigger2->Contents)) {
        return false;
    }
    if (!trigger1->Behaviors || !trigger2->Behaviors) {
        return false;
    }
    return SameElements(*trigger1->Behaviors, *trigger2->Behaviors, &ValueEqualBehaviours);
}

bool ComparisonUtility::ValueEqualTransforms(const Ref<Transform>& t1, const Ref<Transform>& t2) {
    // A missing transform makes the pair differ even when both are missing. Inside two present
    // transforms, however, a position, rotation or scale missing on both sides is equal.
    if (!t1 || !t2) {
        return false;
    }
    const auto sameXyz = [](const auto& a, const auto& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; };
    return BothMissingOrSame(t1->Position, t2->Position, sameXyz) &&
           BothMissingOrSame(t1->Rotation, t2->Rotation, sameXyz) &&
           BothMissingOrSame(t1->Scale, t2->Scale, sameXyz);
}

bool ComparisonUtility::ValueEqualContentProperties(const Ref<Content>& c1, const Ref<Content>& c2) {
    if (!c1 || !c2) {
        // Unlike the other record comparisons here, two missing contents are equal.
        return !c1 && !c2;
    }
    // A content that changed its kind has changed, whatever the members of the first kind say.
    if (typeid(*c1) != typeid(*c2)) {
        return false;
    }
    if (const auto* a = dynamic_cast<const Audio*>(c1.get())) {
        // The static_cast relies on the typeid check above: both objects have exactly the same
        // type, so whatever c1 turns out to be, c2 is too. The branches below depend on it in the
        // same way.
        return SameLoop(*a, static_cast<const Audio&>(*c2));
    }
    if (const auto* a = dynamic_cast<const PanoramaVideo*>(c1.get())) {
        return SameLoop(*a, static_cast<const PanoramaVideo&>(*c2));
    }
    if (const auto* a = dynamic_cast<const SimpleVideo*>(c1.get())) {
        return SameLoop(*a, static_cast<const SimpleVideo&>(*c2));
    }
    if (const auto* a = dynamic_cast<const TextBox*>(c1.get())) {
        const auto& b = static_cast<const TextBox&>(*c2);
        return a->LineSpacing == b.LineSpacing && a->FontFace == b.FontFace && a->FontSize == b.FontSize &&
               a->Height == b.Height && a->Width == b.Width && a->Text == b.Text;
    }
    if (const auto* a = dynamic_cast<const ExternalVideo*>(c1.get())) {
        const auto& b = static_cast<const ExternalVideo&>(*c2);
        return a->Loop == b.Loop && a->VideoUrl == b.VideoUrl;
    }
    // Kinds without a branch above are equal by kind alone. A new kind whose own members matter
    // needs a branch, or its changes go unnoticed.
    return true;
}

bool ComparisonUtility::ValueEqualBehaviours(const Ref<Behavior>& b1, const Ref<Behavior>& b2) {
    return SameNamedRecord(b1, b2, &ValueEqualBehaviourArguments);
}

bool ComparisonUtility::ValueEqualShaders(const Ref<Shader>& s1, const Ref<Shader>& s2) {
    return SameNamedRecord(s1, s2, &ValueEqualShaderArguments);
}

bool ComparisonUtility::ValueEqualRestrictions(const Ref<Restriction>& a, const Ref<Restriction>& b) {
    return SameNamedRecord(a, b, &ValueEqualRestrictionArguments);
}

bool ComparisonUtility::ValueEqualBehaviourArguments(const Ref<BehaviorArgument>& ba1,
                                                     const Ref<BehaviorArgument>& ba2) {
    return SameArgument(ba1, ba2);
}

bool ComparisonUtility::ValueEqualShaderArguments(const Ref<ShaderArgument>& sa1,
                                                  const Ref<ShaderArgument>& sa2) {
    return SameArgument(sa1, sa2);
}

bool ComparisonUtility::ValueEqualRestrictionArguments(const Ref<RestrictionArgument>& ra1,
                                                       const Ref<RestrictionArgument>& ra2) {
    return SameArgument(ra1, ra2);
}

bool ComparisonUtility::IsValidPresentationInfo(const Ref<PresentationInfo>& presInfo) {
    if (!presInfo || !presInfo->Name || presInfo->Name->empty() || !WellFormedImage(presInfo->ImageUrl)) {
        return false;
    }
    // One valid object is enough, so incomplete ones beside it do not rule the presentation out,
    // but a list without a valid one does.
    for (const auto& object : Present(presInfo->PresentationObjects)) {
        if (IsValidPresentationObject(object)) {
            return true;
        }
    }
    return false;
}

bool ComparisonUtility::IsValidPresentationObject(const Ref<PresentationObject>& presObj) {
    return presObj && presObj->Name && !presObj->Name->empty() && WellFormedImage(presObj->ImageUrl);
}

} // namespace Korvel
