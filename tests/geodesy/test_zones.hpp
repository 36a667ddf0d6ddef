// Zone rows and grid points shared by the projection tests. The rows are the catalogue's
// texts for the zones these tests use, written out here so that the projection tests stand
// apart from the catalogue.
#pragma once

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "geodesy/angles.hpp"
#include "geodesy/ellipsoid.hpp"
#include "geodesy/records.hpp"
#include "platform/number_parse.hpp"

namespace plinmark::test {

// clang-format off
inline constexpr std::array<const char*, 12> kTestZones[] = {
//   system    zone        code    proj  CM         origin           false E        false N        scale/N par     S par      geoid     elev
    {"WTM",    "Wis",      "55",   "TM", "90",      "0",             "520000",      "-4480000",    "0.9996",       "",        "",       ""},
    {"UTM",    "15",       "15",   "TM", "93",      "0",             "500000",      "0",           "0.9996",       "",        "",       ""},
    {"UTM",    "16",       "16",   "TM", "87",      "0",             "500000",      "0",           "0.9996",       "",        "",       ""},
    {"SPC",    "North",    "4801", "LC", "90",      "45.1",          "600000",      "0",           "46.46",        "45.34",   "",       ""},
    {"SPC",    "Central",  "4802", "LC", "90",      "43.5",          "600000",      "0",           "45.3",         "44.15",   "",       ""},
    {"SPC",    "South",    "4803", "LC", "90",      "42",            "600000",      "0",           "44.04",        "42.44",   "",       ""},
    {"WCCS",   "Adams",    "001",  "TM", "90",      "43.22",         "147218.6945", "0",           "0.999999",     "",        "-35.05", "274.321"},
    {"WCCS",   "Brown",    "009",  "TM", "88",      "43",            "31600",       "4600",        "1.00002",      "",        "-35.8",  "35.8"},
    {"WCCS",   "Douglas",  "031",  "TM", "91.55",   "45.53",         "59131.31826", "0",           "0.999994968",  "",        "-26.87", "304.8"},
    {"WCCS",   "Burnett",  "013",  "LC", "92.2728", "45.215",        "64008.12802", "0",           "46.05",        "45.4250", "-26.84", "304.8"},
    {"WCCS",   "Dane",     "025",  "LC", "89.252",  "41.45",         "247193.2944", "0",           "43.135",       "42.543",  "-34.18", "304.801"},
    {"WCCS",   "Vilas",    "125",  "LC", "89.292",  "45.373",        "134417.0688", "0",           "46.133",       "45.555",  "-30.99", "518.161"},
    {"WisCRS", "Barron",   "005",  "TM", "91.51",   "45.08",         "93150.0000",  "0.0029",      "1.0000486665", "",        "",       ""},
    {"WisCRS", "Jackson",  "053",  "TM", "90.503946747", "44.151200646", "27000.0000", "25000.0000", "1.0000353",  "",        "",       ""},
    {"WisCRS", "Kenosha",  "059",  "TM", "87.534",  "42.13",         "185928.3728", "0.0009",      "1.0000260649", "",        "",       ""},
    {"WisCRS", "Bayfield", "007",  "WC", "-91.091", "46.4010734158", "228600.4575", "148551.4837", "1.0000331195", "",        "",       ""},
    {"WisCRS", "Dane",     "025",  "WC", "-89.252", "43.0410257735", "247193.2944", "146591.9896", "1.0000384786", "",        "",       ""},
    {"WisCRS", "Washburn", "129",  "WC", "-91.47",  "45.57403914",   "234086.8682", "188358.6058", "1.0000475376", "",        "",       ""},
    {"WisCRS", "Wood",     "141",  "WC", "-90",     "44.214534369",  "208483.6173", "134589.7540", "1.0000421209", "",        "",       ""},
};
// clang-format on

inline ZParams toRow(const std::array<const char*, 12>& cells) {
    ZParams row;
    for (std::size_t i = 0; i < row.size(); ++i) {
        row[i] = cells[i];
    }
    return row;
}

// The row of one test zone; fails the test when the table lacks it.
inline ZParams zoneRow(std::string_view system, std::string_view zone) {
    for (const auto& cells : kTestZones) {
        if (system == cells[0] && zone == cells[1]) {
            return toRow(cells);
        }
    }
    ADD_FAILURE() << "no test zone " << system << " " << zone;
    return ZParams{};
}

// Every test zone of one projection code.
inline std::vector<ZParams> zonesOf(std::string_view projection) {
    std::vector<ZParams> rows;
    for (const auto& cells : kTestZones) {
        if (projection == cells[3]) {
            rows.push_back(toRow(cells));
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
