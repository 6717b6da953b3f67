#pragma once

#include "client/models/Campaign.h"
#include "client/models/ContentTypes.h"

namespace Korvel {

/// Value comparisons of campaign records, and the validity of campaign presentations.
///
/// The comparisons decide whether a reloaded campaign changed what a trigger shows: texts compare
/// exactly (two missing texts are equal, missing and empty are not), numbers exactly (two NaNs
/// differ), lists element by element at the same index. Only what affects the content on screen
/// is compared: a content's id, name, transform, behaviours, shaders and restrictions, and for
/// media and text boxes a few members of their own (see ValueEqualContentProperties).
class ComparisonUtility {
public:
    using Content = KorvelLibrary::Models::Content;
    using Trigger = KorvelLibrary::Models::Trigger;
    template <class T>
    using Ref = KorvelLibrary::Models::Ref<T>;
    template <class T>
    using List = KorvelLibrary::Models::List<T>;

    /// False when either list is missing or empty or their lengths differ; otherwise true when
    /// every pair at the same index is equal.
    static bool ValueEqualContents(const List<Content>& contents1, const List<Content>& contents2);
    /// The contents, then the trigger-level behaviours. Identifiers are not compared.
    static bool ValueEqualTriggers(const Ref<Trigger>& trigger1, const Ref<Trigger>& trigger2);
    static bool ValueEqualTransforms(const Ref<KorvelLibrary::Models::Transform>& t1,
                                     const Ref<KorvelLibrary::Models::Transform>& t2);
    /// The members of c1's kind that count as a change: loop settings of audio and videos, the
    /// layout and text of a text box, loop and address of an external video; nothing for images,
    /// models and packages.
    static bool ValueEqualContentProperties(const Ref<Content>& c1, const Ref<Content>& c2);

    static bool ValueEqualBehaviours(const Ref<KorvelLibrary::Models::Behavior>& b1,
                                     const Ref<KorvelLibrary::Models::Behavior>& b2);
    static bool ValueEqualShaders(const Ref<KorvelLibrary::Models::Shader>& s1,
                                  const Ref<KorvelLibrary::Models::Shader>& s2);
    static bool ValueEqualRestrictions(const Ref<KorvelLibrary::Models::Restriction>& a,
                                       const Ref<KorvelLibrary::Models::Restriction>& b);
    static bool ValueEqualBehaviourArguments(const Ref<KorvelLibrary::Models::BehaviorArgument>& ba1,
                                             const Ref<KorvelLibrary::Models::BehaviorArgument>& ba2);
    static bool ValueEqualShaderArguments(const Ref<KorvelLibrary::Models::ShaderArgument>& sa1,
                                          const Ref<KorvelLibrary::Models::ShaderArgument>& sa2);
    static bool ValueEqualRestrictionArguments(const Ref<KorvelLibrary::Models::RestrictionArgument>& ra1,
                                               const Ref<KorvelLibrary::Models::RestrictionArgument>& ra2);

    /// A presentation the menu may list: a name, a well-formed image address (absolute or
    /// relative, special characters escaped) and at least one valid presentation object.
    static bool IsValidPresentationInfo(const Ref<KorvelLibrary::Models::PresentationInfo>& presInfo);
    /// A presentation object with a name and a well-formed image address.
    static bool IsValidPresentationObject(const Ref<KorvelLibrary::Models::PresentationObject>& presObj);
};

} // namespace Korvel
