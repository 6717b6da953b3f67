/*
 * Gives each trigger kind its Clone, in two steps: a member-wise copy of the concrete class, then
 * DeepenCopy to separate its lists from the source's.
 */
#include "client/models/Trigger.h"

namespace KorvelLibrary::Models {

void Trigger::DeepenCopy() {
    // Each element's virtual Clone runs here, so contents keep their kind and separate their own
    // nested records in turn.
    Contents = CloneEach(Contents);
    Behaviors = CloneEach(Behaviors);
}

namespace TriggerTypes {

#define KORVEL_TRIGGER_CLONE(Kind)                                                                           \
    Ref<Trigger> Kind::Clone() const {                                                                       \
        auto copy = std::make_shared<Kind>(*this);                                                           \
        copy->DeepenCopy();                                                                                  \
        return copy;                                                                                         \
    }
// A concrete kind that declares Clone needs its line here, or its override has no definition.
KORVEL_TRIGGER_CLONE(CloudImage)
KORVEL_TRIGGER_CLONE(CloudMark)
KORVEL_TRIGGER_CLONE(Addressable)
KORVEL_TRIGGER_CLONE(CloudFrustum)
KORVEL_TRIGGER_CLONE(WebARImage)
#undef KORVEL_TRIGGER_CLONE

} // namespace TriggerTypes
} // namespace KorvelLibrary::Models
