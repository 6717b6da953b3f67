#pragma once

namespace Korvel {

/// A position in degrees, as the location service reports it.
struct Coordinate {
    float Lat = 0;
    float Lon = 0;

    Coordinate() = default;
    Coordinate(float lat, float lon) : Lat(lat), Lon(lon) {}
    bool ValueEquals(const Coordinate& other) const { return Lat == other.Lat && Lon == other.Lon; }
};

} // namespace Korvel
