/*
 * Both accessors return a reference into the same statics object, so raisers and subscribers that
 * call them meet on one event without knowing each other.
 */
#include "contracts/TrackingSignals.h"

#include "base/Statics.h"

namespace Korvel {
namespace {

struct TrackingSignalStatics {
    korvel::Event<bool> extendedTrackingSet;
    korvel::Event<bool, korvel::Component&> fullscreenStateChanged;
};

} // namespace

korvel::Event<bool>& ExtendedTrackingSet() {
    return korvel::Static<TrackingSignalStatics>().extendedTrackingSet;
}

korvel::Event<bool, korvel::Component&>& FullscreenStateChanged() {
    return korvel::Static<TrackingSignalStatics>().fullscreenStateChanged;
}

} // namespace Korvel
