#pragma once

#include "client/models/Campaign.h"
#include "engine/scene/Component.h"
#include "engine/scene/Task.h"

#include <optional>
#include <string>

namespace Korvel::Utils {

/// The country, city and rough position of the device's network address, asked once at start
/// from an IP-geolocation service ({IpLookupURL}/check?access_key={key}). The country restriction
/// reads the country.
class LocationLookup final : public korvel::Component {
public:
    struct DeviceLocation {
        float Latitude = 0;
        float Longitude = 0;
        /// Two-letter country code; none when unknown.
        std::optional<std::string> Country;
        std::optional<std::string> City;
        /// True for a satellite fix, false for the IP lookup.
        bool HighAccuracy = false;
    };

    /// The looked-up country code, or "" without one.
    std::string GetLookedUpCountry() const;
    const std::optional<DeviceLocation>& IpLookUpLocation() const { return ipLookUpLocation; }
    /// Whether the start-up lookup has finished, with a result or without.
    bool LookupDone() const { return lookupDone; }

    /// Records where a load's content was shown, 0 to 4 s (game time) after it finished: with the
    /// tracker's satellite fix when there is one, else with the IP lookup's position, else not at
    /// all. One event is pending at a time; a later load replaces an earlier one's campaign and
    /// trigger. (The content parent's form of this call belongs to content creation.)
    void SendAnalyticsLocation(const KorvelLibrary::Models::Ref<KorvelLibrary::Models::Campaign>& campaign,
                               const KorvelLibrary::Models::Ref<KorvelLibrary::Models::Trigger>& trigger);
    /// Longest random delay of the location event, seconds.
    static constexpr float MaxLocationDelay = 4;

protected:
    void OnStart() override;

private:
    korvel::Task LookUp();
    korvel::Task SendLocationLater(DeviceLocation location, float delay);

    struct PendingLoad {
        KorvelLibrary::Models::Ref<KorvelLibrary::Models::Campaign> campaign;
        KorvelLibrary::Models::Ref<KorvelLibrary::Models::Trigger> trigger;
    };
    std::optional<PendingLoad> currentContentParent;
    /// `text` with the access key masked, for the log.
    static std::string Masked(std::string text);

    std::optional<DeviceLocation> ipLookUpLocation;
    bool lookupDone = false;
};

} // namespace Korvel::Utils
