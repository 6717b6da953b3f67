/*
 * Passes the app's wish for positions to the host and its status and fixes back, through one
 * shared LocationState.
 */
#include "platform/phone/Location.h"

#include "base/Statics.h"

namespace korvel::Location {

LocationState& State() {
    return Static<LocationState>();
}
bool IsEnabledByUser() {
    return State().enabledByUser;
}
void Start(float desiredAccuracyMetres, float updateDistanceMetres) {
    LocationState& state = State();
    state.wanted = true;
    state.desiredAccuracy = desiredAccuracyMetres;
    state.updateDistance = updateDistanceMetres;
    // A restart while Initializing or Running changes just the wishes and keeps the status.
    if (state.status == LocationStatus::Stopped || state.status == LocationStatus::Failed) {
        state.status = LocationStatus::Initializing;
    }
}
void Stop() {
    State().wanted = false;
    // lastFix is left alone, so LastFix() can still give the old position after a stop.
    State().status = LocationStatus::Stopped;
}
LocationStatus Status() {
    return State().status;
}
std::optional<LocationFix> LastFix() {
    return State().lastFix;
}

} // namespace korvel::Location
