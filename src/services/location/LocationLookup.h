#pragma once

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

protected:
    void OnStart() override;

private:
    korvel::Task LookUp();
    /// `text` with the access key masked, for the log.
    static std::string Masked(std::string text);

    std::optional<DeviceLocation> ipLookUpLocation;
    bool lookupDone = false;
};

} // namespace Korvel::Utils
