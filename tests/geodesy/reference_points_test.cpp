// Agreement with points computed by PROJ (tests/data/reference_points.csv, whose header
// names the PROJ release and the definitions). PROJ uses the exact transverse Mercator and
// the closed-form Lambert; the tolerances bound what this system's series may differ by.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geodesy/conic.hpp"
#include "geodesy/cylindric.hpp"
#include "geodesy/wiscrs_conic.hpp"
#include "test_zones.hpp"

namespace plinmark {
namespace {

using test::kArcSecond;

// How closely each family must agree. The closed-form Lambert ("LC") is PROJ's own
// formula, so only the file's rounding (1 micrometre, 12 decimals) separates them. The two
// series families get bounds a little above what they reach (TM: 0.0051 mm, 1.5e-5
// arc-second, scale 4.7e-10, inverse 5.5e-7 arc-second; WC: 0.0097 mm, scale 7.6e-10,
// inverse 3.1e-7), within what the README beside the shared copy expects of them. Looser
// bounds let real faults through: without the n^4 term of its forward meridian series "TM"
// moves by 0.013 mm, and without that of the footpoint series its inverse by 1.3e-6
// arc-second.
struct Tolerance {
    double grid;   // m, north and east
    double conv;   // arc-seconds
    double scale;  // -
    double latLon; // arc-seconds on the ground, inverse of PROJ's north and east
};

const Tolerance& toleranceOf(const std::string& projection) {
    // clang-format off
    static const std::map<std::string, Tolerance> kTolerances = {
    //   code   grid      conv   scale   latLon
        {"LC", {0.002e-3, 1e-7,  1e-12,  1e-7}},
        {"TM", {0.01e-3,  1e-4,  5e-10,  8e-7}},
        {"WC", {0.02e-3,  1e-4,  2e-9,   7e-7}},
    };
    // clang-format on
    return kTolerances.at(projection);
}

struct ReferencePoint {
    std::string system, zone, projection, name;
    double latDms, lonDms, north, east, convDeg, scale;
};

std::vector<ReferencePoint> readReferencePoints() {
    std::ifstream in(PLINMARK_TEST_DATA_DIR "/reference_points.csv");
    std::vector<ReferencePoint> points;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (header) { // the column names
            header = false;
            continue;
        }
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');) {
            f.push_back(cell);
        }
        if (f.size() != 10) {
            ADD_FAILURE() << "malformed reference line: " << line;
            continue;
        }
        points.push_back({f[0], f[1], f[2], f[3], Val(f[4]), Val(f[5]), Val(f[6]), Val(f[7]),
                          Val(f[8]), Val(f[9])});
    }
    return points;
}

// Largest differences seen per projection code.
struct Worst {
    double grid = 0, conv = 0, scale = 0, latLon = 0; // m, arc-seconds, -, arc-seconds
};

// Runs the family of the zone's projection code, direct or inverse.
class ZoneProjector {
public:
    explicit ZoneProjector(const ZParams& row) : m_row(row), m_ell(test::zoneEllipsoid(row)) {
        const std::string& code = row[ParamColumn::Projection];
        if (code == "LC") {
            Conic_Constants(m_ell, m_row, m_conic);
        } else if (code == "TM") {
            Cylindric_Constants(m_ell, m_row, m_cylindric, m_u, m_v);
        } else {
            WisCRS_Conic_Constants(m_ell, m_row, m_wiscrs);
        }
    }

    Coords direct(double lat, double lon) const {
        Coords pt;
        pt.InNorth = lat;
        pt.InEast = lon;
        const std::string& code = m_row[ParamColumn::Projection];
        if (code == "LC") {
            Conic_Direct(m_ell, pt, m_conic);
        } else if (code == "TM") {
            Cylindric_Direct(m_ell, pt, m_cylindric, m_u);
        } else {
            WisCRS_Conic_Direct(m_ell, pt, m_row, m_wiscrs);
        }
        return pt;
    }

    Coords inverse(double north, double east) const {
        Coords pt;
        pt.InNorth = north;
        pt.InEast = east;
        const std::string& code = m_row[ParamColumn::Projection];
        if (code == "LC") {
            Conic_Inverse(m_ell, pt, m_conic);
        } else if (code == "TM") {
            Cylindric_Inverse(m_ell, pt, m_cylindric, m_v);
        } else {
            WisCRS_Conic_Inverse(m_ell, pt, m_row, m_wiscrs);
        }
        return pt;
    }

private:
    ZParams m_row;
    EllParams m_ell;
    ConicConsts m_conic;
    CylindricConsts m_cylindric;
    SeriesCoefs m_u{}, m_v{};
    WisCRSConsts m_wiscrs;
};

TEST(ReferencePoints, AgreeWithProj) {
    const auto points = readReferencePoints();
    ASSERT_EQ(points.size(), 42u) << "reference file missing or cut short";

    std::map<std::string, Worst> worst;
    for (const auto& p : points) {
        SCOPED_TRACE(p.name);
        const ZParams row = test::zoneRow(p.system, p.zone);
        ASSERT_EQ(row[ParamColumn::Projection], p.projection);
        const ZoneProjector zone(row);
        const Tolerance& tol = toleranceOf(p.projection);
        Worst& w = worst[p.projection];

        const double lat = DMStoRad(p.latDms);
        const double lon = DMStoRad(p.lonDms);
        const Coords d = zone.direct(lat, lon);
        EXPECT_NEAR(d.OutNorth, p.north, tol.grid);
        EXPECT_NEAR(d.OutEast, p.east, tol.grid);
        const double convDiff = std::fabs(RadToDD(d.Conv) - p.convDeg) * 3600;
        EXPECT_LE(convDiff, tol.conv);
        EXPECT_NEAR(d.Scale, p.scale, tol.scale);
        w.grid = std::max({w.grid, std::fabs(d.OutNorth - p.north), std::fabs(d.OutEast - p.east)});
        w.conv = std::max(w.conv, convDiff);
        w.scale = std::max(w.scale, std::fabs(d.Scale - p.scale));

        // The inverse of PROJ's grid coordinates.
        const Coords i = zone.inverse(p.north, p.east);
        const double latDiff = std::fabs(i.OutNorth - lat) / kArcSecond;
        const double lonDiff = std::fabs(i.OutEast - lon) / kArcSecond;
        EXPECT_LE(latDiff, tol.latLon);
        EXPECT_LE(lonDiff * std::cos(lat), tol.latLon);
        w.latLon = std::max({w.latLon, latDiff, lonDiff * std::cos(lat)});
    }
    for (const auto& [code, w] : worst) {
        std::cout << "[ worst    ] " << code << ": north/east " << w.grid * 1e3
                  << " mm, convergence " << w.conv << "\", scale " << w.scale
                  << ", inverse latitude/longitude " << w.latLon << "\"\n";
    }
}

// The "WC" series far from its central parallel. The shared points lie within 45 km of it,
// where the x^4 term and beyond shift a point by micrometres, so a fault there passes them;
// 110 to 195 km out, dropping the e'^2 term of T4 moves a point by 0.3 to 3 mm, while the
// series itself stays within 0.05 mm of the closed form.
// Computed with PROJ 9.1.1: cs2cs -f %.6f +proj=longlat +ellps=GRS80 +to +proj=lcc
// +lat_1=43.0695160375 +lat_0=43.0695160375 +lon_0=-89.42222222222222 +k_0=1.0000384786
// +x_0=247193.2944 +y_0=146591.9896 +ellps=GRS80 +units=m +no_defs
TEST(ReferencePoints, WisCRSSeriesHoldsFarFromItsCentralParallel) {
    struct FarPoint {
        const char* name;
        double latDms, lonDms; // packed DMS, longitude positive west
        double north, east;    // m
    };
    // clang-format off
    constexpr FarPoint kFar[] = {
        {"north_on_cm",   44.06, 89.1512, 261107.219736, 260719.160395},
        {"north_east",    44.06, 88,      262058.954469, 361089.946199},
        {"north_west",    44.06, 91,      262281.666127, 120840.592363},
        {"farther_west",  44.30, 90.30,   306103.652461, 161450.319154},
        {"farthest_east", 44.48, 88.30,   339305.699614, 320194.955898},
    };
    // clang-format on
    constexpr double kFarGrid = 0.1e-3;             // m
    constexpr double kFarLatLon = kFarGrid / 30.87; // arc-seconds on the ground
    const ZoneProjector zone(test::zoneRow("WisCRS", "Dane"));
    for (const auto& p : kFar) {
        SCOPED_TRACE(p.name);
        const double lat = DMStoRad(p.latDms);
        const double lon = DMStoRad(p.lonDms);
        const Coords d = zone.direct(lat, lon);
        EXPECT_NEAR(d.OutNorth, p.north, kFarGrid);
        EXPECT_NEAR(d.OutEast, p.east, kFarGrid);
        const Coords i = zone.inverse(p.north, p.east);
        EXPECT_LE(std::fabs(i.OutNorth - lat) / kArcSecond, kFarLatLon);
        EXPECT_LE(std::fabs(i.OutEast - lon) / kArcSecond * std::cos(lat), kFarLatLon);
    }
}

} // namespace
} // namespace plinmark
