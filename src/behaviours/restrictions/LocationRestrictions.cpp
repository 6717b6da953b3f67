/*
 * Decides from the device's position whether content is restricted: by distance to a point or by a
 * polygon of corners. Both classes answer through Restricted, which Init calls only when there is
 * a listener. An unknown position restricts, whereas an unreadable point or an empty polygon text
 * does not.
 */
#include "behaviours/restrictions/LocationRestrictions.h"

#include "base/Log.h"
#include "base/Text.h"
#include "contracts/BehaviourUtility.h"
#include "engine/scene/Scene.h"
#include "services/ServicesConfig.h"
#include "services/location/LocationTracker.h"

namespace Korvel::Restrictions {

namespace {

// Empty both when the scene has no tracker and when the tracker holds no coordinate.
std::optional<Coordinate> DevicePosition(korvel::Scene& scene) {
    auto* tracker = scene.FindObjectOfType<LocationTracker>();
    return tracker ? tracker->LastCoordinate : std::nullopt;
}

/// "latitude,longitude": two numbers before and after the first comma (anything after a second
/// comma is ignored). Nothing when either does not read.
std::optional<Coordinate> ParseCoordinate(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(comma + 1);
    const auto lat = korvel::Text::ParseDouble(korvel::Text::Trim(text.substr(0, comma)));
    const auto lon = korvel::Text::ParseDouble(korvel::Text::Trim(rest.substr(0, rest.find(','))));
    if (!lat || !lon) {
        return std::nullopt;
    }
    return Coordinate(static_cast<float>(*lat), static_cast<float>(*lon));
}

} // namespace

void LocationDistance::Init() {
    if (HasListener()) {
        Answer(Restricted());
    }
}

bool LocationDistance::Restricted() const {
    const auto device = DevicePosition(gameObject().GetScene());
    if (!device) {
        if (Services().DebugBuild) {
            korvel::Log::Info("Location services are not available");
        }
        return true;
    }
    const auto point = ParseCoordinate(Location);
    if (!point) {
        return false;
    }
    const float metres =
        BehaviourUtility::DistanceBetweenCoordinates(point->Lat, point->Lon, device->Lat, device->Lon);
    // The limit itself is outside: with a Distance of 100, 99.9 m is open and 100 m is restricted.
    // Written as a negation, a distance that is not a number restricts too.
    return !(metres < Distance);
}

void LocationPolygon::Init() {
    if (HasListener()) {
        Answer(Restricted());
    }
}

bool LocationPolygon::Restricted() {
    if (Locations.empty()) {
        return false;
    }
    // The list is a member, so corners from an earlier call have to go first.
    locationPoints.clear();
    std::string_view rest = Locations;
    while (true) {
        const std::size_t semicolon = rest.find(';');
        // A corner that does not read counts as absent.
        if (const auto corner = ParseCoordinate(rest.substr(0, semicolon))) {
            locationPoints.push_back(*corner);
        }
        if (semicolon == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(semicolon + 1);
    }
    const auto device = DevicePosition(gameObject().GetScene());
    if (!device) {
        korvel::Log::Info("Location services are not available");
        return true;
    }
    return !Contains(locationPoints, *device);
}

// Counts the polygon edges crossed on the lower-latitude side of q; an odd count means inside. For
// the square (0,0), (0,10), (10,10), (10,0) and q (5,5), only the edge at latitude 0 counts, so q
// is inside.
bool LocationPolygon::Contains(const std::vector<Coordinate>& p, Coordinate q) {
    if (p.size() < 3) {
        return false;
    }
    bool inside = false;
    std::size_t j = p.size() - 1;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // One end must lie strictly below q.Lon and the other at or above it. A corner shared by
        // two edges is thus not counted twice when the line passes through it, and edges of equal
        // longitude never reach the division.
        if ((p[i].Lon < q.Lon && p[j].Lon >= q.Lon) || (p[j].Lon < q.Lon && p[i].Lon >= q.Lon)) {
            const float x = p[i].Lat + (q.Lon - p[i].Lon) / (p[j].Lon - p[i].Lon) * (p[j].Lat - p[i].Lat);
            if (q.Lat > x) {
                inside = !inside;
            }
        }
        j = i;
    }
    return inside;
}

} // namespace Korvel::Restrictions
