#pragma once

#include "contracts/AbstractRestriction.h"
#include "services/location/Coordinate.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvel::Restrictions {

/// Shows the content within `Distance` metres of a point.
class LocationDistance final : public AbstractRestriction {
public:
    static void Describe(korvel::Properties<LocationDistance>& properties) {
        properties.Argument("Location", &LocationDistance::Location).Hint("SelectFromMap");
        properties.Argument("Distance", &LocationDistance::Distance).Range(1, 10000);
    }
    void Init() override;
    bool Restricted() const;

    /// "latitude,longitude" in degrees.
    std::string Location;
    /// Metres.
    float Distance = 0;
};

/// Shows the content inside an area drawn on a map (straight edges in degrees).
class LocationPolygon final : public AbstractRestriction {
public:
    static void Describe(korvel::Properties<LocationPolygon>& properties) {
        properties.Argument("Locations", &LocationPolygon::Locations).Hint("SelectPolygonFromMap");
    }
    void Init() override;
    bool Restricted();

    /// The corners in order, "latitude,longitude" each, separated by semicolons.
    std::string Locations;

    /// Whether `point` lies inside `corners` by the even-odd rule; fewer than three corners hold
    /// nothing.
    static bool Contains(const std::vector<Coordinate>& corners, Coordinate point);

private:
    std::vector<Coordinate> locationPoints;
};

} // namespace Korvel::Restrictions
