#pragma once

#include "client/models/Behavior.h"

#include <vector>

namespace korvel {
class Component;
class GameObject;
} // namespace korvel

namespace Korvel {

/// Turns behaviour and restriction records into components: the class is found by the family's
/// prefix + the record's Name in the type registry, a new component of it is added, and each
/// argument is written into the argument property of the same name (exact case). Texts are read
/// in the invariant culture whatever the device's language: exactly "true" is true, enums by
/// member name or number, numbers with a decimal point, dates in ISO 8601 or RFC 1123.
///
/// A value that does not have its property's form is replaced in the record by "0" (int) or
/// "0.0" (other types), and the replacement is written. A value that cannot be written at all
/// (a number out of range, a missing number) is logged and the property keeps its default. Either
/// way the component stays and the remaining arguments and records are applied; an unknown type
/// is logged and the next record follows. Replacements and removals change the records in place,
/// so later readers see them.
class RecordLoader {
public:
    /// Family "Korvel.Behaviours.Trigger.", on a content parent's object. An argument without a
    /// property is logged and kept.
    static std::vector<korvel::Component*>
    LoadTriggerBehaviours(korvel::GameObject& contentParent,
                          const KorvelLibrary::Models::List<KorvelLibrary::Models::Behavior>& records);

    /// Family "Korvel.Behaviours.", on a content object. An argument without a property is
    /// removed from its record without a log line; a date that does not read becomes the time of
    /// the conversion, written back into the record.
    static std::vector<korvel::Component*>
    LoadContentBehaviours(korvel::GameObject& contentObject,
                          const KorvelLibrary::Models::List<KorvelLibrary::Models::Behavior>& records);

    /// Family "Korvel.Restrictions.", on a content object. An argument without a property is
    /// logged and kept; a value replaced for its form is logged too.
    static std::vector<korvel::Component*>
    LoadRestrictions(korvel::GameObject& contentObject,
                     const KorvelLibrary::Models::List<KorvelLibrary::Models::Restriction>& records);

    /// One content-behaviour record on a new root object "BehaviourObject", to be read as data
    /// without running it. Null when the type is unknown (and then no object is left behind);
    /// otherwise the caller destroys the component's object.
    static korvel::Component* LoadBehaviourObject(KorvelLibrary::Models::Behavior& record);
};

} // namespace Korvel
