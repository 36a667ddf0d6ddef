// Zone rows and grid points shared by the projection tests.
#pragma once

#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/zone_catalogue.hpp"
#include "geodesy/angles.hpp"
#include "geodesy/ellipsoid.hpp"
#include "geodesy/records.hpp"
#include "platform/number_parse.hpp"

namespace plinmark::test {

// The zones these tests use, by system and zone key; their rows come from the catalogue,
// so the tests exercise the program's own table.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kTestZones = {{
    {"WTM", "Wis"},       {"UTM", "15"},         {"UTM", "16"},          {"SPC", "North"},
    {"SPC", "Central"},   {"SPC", "South"},      {"WCCS", "Adams"},      {"WCCS", "Brown"},
    {"WCCS", "Douglas"},  {"WCCS", "Burnett"},   {"WCCS", "Dane"},       {"WCCS", "Vilas"},
    {"WisCRS", "Barron"}, {"WisCRS", "Jackson"}, {"WisCRS", "Kenosha"},  {"WisCRS", "Bayfield"},
    {"WisCRS", "Dane"},   {"WisCRS", "Washburn"}, {"WisCRS", "Wood"},
}};

inline const ParamTable& catalogue() {
    static const ParamTable table = [] {
        ParamTable param;
        LoadAllParameters(param);
        return param;
    }();
    return table;
}

// The row of one zone; fails the test when the catalogue lacks it.
inline ZParams zoneRow(std::string_view system, std::string_view zone) {
    ZParams row;
    if (!GetParameters(catalogue(), system, zone, row)) {
        ADD_FAILURE() << "no zone " << system << " " << zone;
    }
    return row;
}

// Every test zone of one projection code.
inline std::vector<ZParams> zonesOf(std::string_view projection) {
    std::vector<ZParams> rows;
    for (const auto& [system, zone] : kTestZones) {
        ZParams row = zoneRow(system, zone);
        if (row[ParamColumn::Projection] == projection) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// The zone's ellipsoid, as a conversion builds it: elevation and geoid height of the row.
inline EllParams zoneEllipsoid(const ZParams& row) {
    EllParams ell;
    EllipsoidParameters(Val(row[ParamColumn::Elevation]), Val(row[ParamColumn::GeoidHt]), ell);
    return ell;
}

inline std::string zoneName(const ZParams& row) { return row[0] + " " + row[1]; }

// One arc-second, in radians.
inline const double kArcSecond = DDtoRad(1.0 / 3600);

struct GridPoint {
    double lat, lon; // radians, longitude positive west
};

// Points of the state, 42.4 to 47.2 N and 86.7 to 93.0 W, that lie within 3.5 degrees of
// longitude of a central meridian given in decimal degrees west.
inline std::vector<GridPoint> statePointsNear(double centralMeridianWest) {
    std::vector<GridPoint> points;
    for (int i = 0; i <= 24; ++i) {
        const double lat = 42.4 + 0.2 * i;
        for (int j = 0; j <= 21; ++j) {
            const double lon = 86.7 + 0.3 * j;
            if (std::fabs(lon - centralMeridianWest) <= 3.5) {
                points.push_back({DDtoRad(lat), DDtoRad(lon)});
            }
        }
    }
    return points;
}

} // namespace plinmark::test
