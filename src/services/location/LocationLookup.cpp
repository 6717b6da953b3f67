/*
 * Asks an IP-geolocation service for the device's position once at start and later attaches a
 * position to analytics events. LookUp fills ipLookUpLocation, and lookupDone tells readers that
 * no more is coming. SendAnalyticsLocation picks a position and starts a delayed task. The load to
 * report waits in currentContentParent, which the delayed tasks share.
 */
#include "services/location/LocationLookup.h"

#include "base/Clock.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Text.h"
#include "client/Config.h"
#include "engine/scene/Scene.h"
#include "platform/Http.h"
#include "platform/Uri.h"
#include "services/ServicesConfig.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/location/LocationTracker.h"

#include <nlohmann/json.hpp>

namespace Korvel::Utils {

std::string LocationLookup::GetLookedUpCountry() const {
    return ipLookUpLocation && ipLookUpLocation->Country ? *ipLookUpLocation->Country : "";
}

void LocationLookup::OnStart() {
    StartTask(LookUp());
}

std::string LocationLookup::Masked(std::string text) {
    const std::string& key = Config::Current().IpLookupAccessKey;
    return key.empty() ? text : korvel::Text::ReplaceAll(text, key, "***");
}

korvel::Task LocationLookup::LookUp() {
    // With a position already held or no service address configured there is nothing to ask, but
    // the lookup must still count as done for those who poll LookupDone.
    if (ipLookUpLocation || Config::Current().IpLookupURL.empty()) {
        lookupDone = true;
        co_return;
    }
    korvel::HttpRequest request;
    request.url = Config::Current().IpLookupURL +
                  "/check?access_key=" + korvel::Uri::EscapeComponent(Config::Current().IpLookupAccessKey);
    // Holding the transfer in the coroutine keeps its response available after the wait.
    const std::shared_ptr<korvel::HttpTransfer> transfer = korvel::Http::Send(std::move(request));
    auto answered = korvel::WaitUntilDone(transfer);
    co_await answered;
    // Set before the answer is examined, so failures finish the lookup too. No co_await follows,
    // so code on the same thread never runs between this flag and the stored position.
    lookupDone = true;
    const korvel::HttpResponse& response = transfer->Response();
    if (response.IsNetworkError()) {
        if (Services().DebugBuild) {
            korvel::Log::Info("Location ip lookup response code: " + std::to_string(response.status));
            korvel::Log::Info("Location ip lookup response body: " + Masked(response.body));
            korvel::Log::Info("Error getting location: " + Masked(response.error));
        }
        co_return;
    }
    if (response.body.empty()) {
        co_return;
    }
    korvel::Log::Info("Location ip lookup response body: " + Masked(response.body));
    const auto parsed = korvel::ParseJson(response.body, "the location lookup");
    // An absent or null member is accepted and leaves the field at its default; a member of
    // another type is refused. So a latitude of null passes, while the string "60.2" rejects the
    // whole answer. The text helper below follows the same rule.
    const auto number = [](const korvel::Json& object, const char* key, float& field) {
        const auto found = object.find(key);
        if (found == object.end() || found->is_null()) {
            return true;
        }
        if (!found->is_number()) {
            return false;
        }
        field = found->get<float>();
        return true;
    };
    const auto text = [](const korvel::Json& object, const char* key, std::optional<std::string>& field) {
        const auto found = object.find(key);
        if (found == object.end() || found->is_null()) {
            return true;
        }
        if (!found->is_string()) {
            return false;
        }
        field = found->get<std::string>();
        return true;
    };
    DeviceLocation location;
    // The order matters: `parsed` is dereferenced only once it is known to hold an object. The
    // members fill a local, so a refused answer never leaves ipLookUpLocation half filled.
    if (!parsed || !parsed->is_object() || !number(*parsed, "latitude", location.Latitude) ||
        !number(*parsed, "longitude", location.Longitude) ||
        !text(*parsed, "country_code", location.Country) || !text(*parsed, "city", location.City)) {
        korvel::Log::Info("Error looking up location. Response: " + Masked(response.body));
        co_return;
    }
    ipLookUpLocation = std::move(location);
}

void LocationLookup::SendAnalyticsLocation(
    const KorvelLibrary::Models::Ref<KorvelLibrary::Models::Campaign>& campaign,
    const KorvelLibrary::Models::Ref<KorvelLibrary::Models::Trigger>& trigger) {
    // Overwrites a load that is still waiting, so a task started for the earlier load will find
    // this one instead.
    currentContentParent = PendingLoad{campaign, trigger};
    std::optional<DeviceLocation> location;
    auto* tracker = GetScene().FindObjectOfType<LocationTracker>();
    if (tracker && tracker->LastCoordinate) {
        location = DeviceLocation{tracker->LastCoordinate->Lat, tracker->LastCoordinate->Lon, std::nullopt,
                                  std::nullopt, true};
    } else {
        location = ipLookUpLocation;
    }
    if (!location) {
        return;
    }
    // The position is fixed now and handed over by value, so the event carries the place known at
    // this call, not at the end of the delay.
    StartTask(
        SendLocationLater(std::move(*location), korvel::Random::Current().Range(0.0f, MaxLocationDelay)));
}

korvel::Task LocationLookup::SendLocationLater(DeviceLocation location, float delay) {
    auto wait = korvel::WaitSeconds(delay);
    co_await wait;
    // The first task to wake takes the pending load. With loads at 0 s and 1 s and delays of 3 s
    // and 1 s, the second task wakes at 2 s and sends the second load; the first wakes at 3 s and
    // finds nothing.
    if (!currentContentParent) {
        co_return;
    }
    const PendingLoad load = std::move(*currentContentParent);
    // Moving the value out leaves the optional engaged, so without the reset a later task would
    // send again.
    currentContentParent.reset();
    AnalyticsEvents::TriggerInitializedLocation(load.campaign, load.trigger, location.Latitude,
                                                location.Longitude, location.HighAccuracy);
}

} // namespace Korvel::Utils
