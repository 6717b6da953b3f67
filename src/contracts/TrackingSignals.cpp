#include "contracts/TrackingSignals.h"

#include "base/Statics.h"

namespace Korvel {
namespace {

struct TrackingSignalStatics {
    korvel::Event<bool> extendedTrackingSet;
};

} // namespace

korvel::Event<bool>& ExtendedTrackingSet() {
    return korvel::Static<TrackingSignalStatics>().extendedTrackingSet;
}

} // namespace Korvel
