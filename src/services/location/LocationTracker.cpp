/*
 * Starts the location service on Init and on each later resume, and polls it every update for a
 * fix, which it raises as an event and keeps in LastCoordinate.
 */
#include "services/location/LocationTracker.h"

#include "engine/scene/Engine.h"
#include "platform/phone/Location.h"

namespace Korvel {

void LocationTracker::OnCreate() {
    korvel::Engine::Current().ApplicationPaused.Subscribe(this, [this](bool paused) {
        // A resume before the first Init does nothing, so the service is not started ahead of it.
        if (!paused && inited) {
            Init();
        }
    });
}

void LocationTracker::Init() {
    const korvel::LocationStatus status = korvel::Location::Status();
    if (korvel::Location::IsEnabledByUser() && status != korvel::LocationStatus::Running &&
        status != korvel::LocationStatus::Initializing) {
        korvel::Location::Start(DesiredAccuracy, UpdateDistance);
    }
    // Set even when the service could not be started, so the next resume tries again.
    inited = true;
}

void LocationTracker::SetContinuousTracking(bool enabled) {
    if (inited && enabled) {
        Init();
    }
    continuousTracking = enabled;
}

void LocationTracker::OnUpdate(float) {
    if (!inited || korvel::Location::Status() != korvel::LocationStatus::Running) {
        return;
    }
    if (const auto fix = korvel::Location::LastFix()) {
        const Coordinate coordinate(static_cast<float>(fix->latitude), static_cast<float>(fix->longitude));
        // Raised before LastCoordinate changes, so a handler still finds the previous fix there.
        LocationUpdated.Raise(coordinate);
        LastCoordinate = coordinate;
    }
    if (!continuousTracking) {
        korvel::Location::Stop();
    }
}

} // namespace Korvel
