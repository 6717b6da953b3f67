/*
 * Passes a rule's answer to listeners, with the rule as sender.
 */
#include "contracts/AbstractRestriction.h"

namespace Korvel {

void AbstractRestriction::Answer(bool restricted) {
    if (GotIsRestricted.HasListeners()) {
        GotIsRestricted.Raise(this, restricted);
    }
}

} // namespace Korvel
