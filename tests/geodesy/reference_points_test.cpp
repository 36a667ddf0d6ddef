// Agreement with points computed by PROJ (tests/data/reference_points.csv, whose header
// names the PROJ release and the definitions, and tests/data/zone_points.csv, made by
// tests/data/make_zone_points.py from tests/data/zone_definitions.txt). PROJ uses the
// exact transverse Mercator and the closed-form Lambert; the tolerances bound what this
// system's series may differ by.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geodesy/angles.hpp"
#include "tests/support/reference_points.hpp"
#include "tests/support/zone_projector.hpp"
#include "tests/support/zone_rows.hpp"

namespace plinmark {
namespace {

using test::ZoneProjector;

// One arc-second, in radians.
const double kArcSecond = DDtoRad(1.0 / 3600);

// How closely each family must agree. The closed-form Lambert ("LC") is PROJ's own
// formula, so only the file's rounding (1 micrometre, 12 decimals) separates them. The two
// series families get bounds a little above what they reach (TM: 0.0051 mm, 1.5e-5
// arc-second, scale 4.7e-10, inverse 5.5e-7 arc-second; WC: 0.0097 mm, scale 7.6e-10,
// inverse 3.1e-7). Looser bounds let real faults through: without the n^4 term of its
// forward meridian series "TM" moves by 0.013 mm, and without that of the footpoint series
// its inverse by 1.3e-6 arc-second.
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

// Largest differences seen per projection code.
struct Worst {
    double grid = 0, conv = 0, scale = 0, latLon = 0; // m, arc-seconds, -, arc-seconds
};

// Each point through its zone's row from the catalogue: direct from its latitude and
// longitude, inverse from PROJ's north and east.
std::map<std::string, Worst> checkAgainstProj(const std::vector<test::ReferencePoint>& points) {
    std::map<std::string, Worst> worst;
    for (const auto& p : points) {
        SCOPED_TRACE(p.system + " " + p.zone + " " + p.name);
        const ZParams row = test::zoneRow(p.system, p.zone);
        EXPECT_EQ(row[ParamColumn::Projection], p.projection);
        if (row[ParamColumn::Projection] != p.projection) {
            continue;
        }
        const ZoneProjector zone(row);
        const Tolerance& tol = toleranceOf(p.projection);
        Worst& w = worst[p.projection];

        const double lat = DMStoRad(p.latDms);
        const double lon = DMStoRad(p.lonDms);
        const Coords d = zone.direct(lat, lon);
        EXPECT_NEAR(d.OutNorth, p.north, tol.grid);
        EXPECT_NEAR(d.OutEast, p.east, tol.grid);
        const double convDiff = std::fabs(RadToDD(d.Conv) - p.convergenceDeg) * 3600;
        EXPECT_LE(convDiff, tol.conv);
        EXPECT_NEAR(d.Scale, p.scale, tol.scale);
        w.grid = std::max({w.grid, std::fabs(d.OutNorth - p.north), std::fabs(d.OutEast - p.east)});
        w.conv = std::max(w.conv, convDiff);
        w.scale = std::max(w.scale, std::fabs(d.Scale - p.scale));

        // The inverse of PROJ's grid coordinates, with the convergence and scale there.
        const Coords i = zone.inverse(p.north, p.east);
        const double latDiff = std::fabs(i.OutNorth - lat) / kArcSecond;
        const double lonDiff = std::fabs(i.OutEast - lon) / kArcSecond;
        EXPECT_LE(latDiff, tol.latLon);
        EXPECT_LE(lonDiff * std::cos(lat), tol.latLon);
        EXPECT_LE(std::fabs(RadToDD(i.Conv) - p.convergenceDeg) * 3600, tol.conv);
        EXPECT_NEAR(i.Scale, p.scale, tol.scale);
        w.latLon = std::max({w.latLon, latDiff, lonDiff * std::cos(lat)});
    }
    return worst;
}

void printWorst(const std::map<std::string, Worst>& worst) {
    for (const auto& [code, w] : worst) {
        std::cout << "[ worst    ] " << code << ": north/east " << w.grid * 1e3
                  << " mm, convergence " << w.conv << "\", scale " << w.scale
                  << ", inverse latitude/longitude " << w.latLon << "\"\n";
    }
}

TEST(ReferencePoints, AgreeWithProj) {
    const auto& points = test::referencePoints();
    ASSERT_EQ(points.size(), 42u) << "reference file missing or cut short";
    printWorst(checkAgainstProj(points));
}

// Every zone of the catalogue against PROJ (EPSG's definitions; the WCCS zones from their
// published parameters), at four points near the corners of its county or region: far
// from the central meridian and the origin, where a wrong digit in any parameter that
// moves the zone's points by a millimetre anywhere in the county moves these by more than
// the tolerances.
TEST(ReferencePoints, EveryZoneAgreesWithProjNearItsEdges) {
    const auto& points = test::zonePoints();
    const ParamTable& catalogue = test::catalogue();
    for (std::size_t r = 1; r < catalogue.size(); ++r) {
        const ZParams& row = catalogue[r];
        const auto inZone = [&](const test::ReferencePoint& p) {
            return p.system == row[ParamColumn::System] && p.zone == row[ParamColumn::Zone];
        };
        EXPECT_GE(std::count_if(points.begin(), points.end(), inZone), 2)
            << test::zoneName(row) << " has fewer than two points in zone_points.csv";
    }
    printWorst(checkAgainstProj(points));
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
    double worstGrid = 0; // m
    for (const auto& p : kFar) {
        SCOPED_TRACE(p.name);
        const double lat = DMStoRad(p.latDms);
        const double lon = DMStoRad(p.lonDms);
        const Coords d = zone.direct(lat, lon);
        EXPECT_NEAR(d.OutNorth, p.north, kFarGrid);
        EXPECT_NEAR(d.OutEast, p.east, kFarGrid);
        worstGrid =
            std::max({worstGrid, std::fabs(d.OutNorth - p.north), std::fabs(d.OutEast - p.east)});
        const Coords i = zone.inverse(p.north, p.east);
        EXPECT_LE(std::fabs(i.OutNorth - lat) / kArcSecond, kFarLatLon);
        EXPECT_LE(std::fabs(i.OutEast - lon) / kArcSecond * std::cos(lat), kFarLatLon);
    }
    std::cout << "[ worst    ] WC 110 to 195 km out: north/east " << worstGrid * 1e3 << " mm\n";
}

// The shared reader names each line it cannot use instead of passing over it, so a
// damaged reference file fails the suites rather than shrinking them.
TEST(ReferencePointFile, NamesEveryLineItCannotRead) {
    std::istringstream text(
        "# comment\n"
        "system,zone,projection,name,lat_dms,lon_dms,north_m,east_m,convergence_deg,scale\r\n"
        "WTM,Wis,TM,P1,42.24,86.42,219466.337118,791593.724751,2.226555050508,1.000507667148\r\n"
        "\n"
        "WTM,Wis,TM,short,42.24,86.42,219466.337118,791593.724751,2.226555050508\n"
        "WTM,Wis,TM,long,42.24,86.42,219466.337118,791593.724751,2.2265,1.0005,\n"
        "WTM,Wis,TM,text,42.24,86.42,north,791593.724751,2.226555050508,1.000507667148\n");
    const test::ReferenceFile file = test::parseReferencePoints(text);
    ASSERT_EQ(file.points.size(), 1u);
    EXPECT_EQ(file.points[0].name, "P1");
    EXPECT_EQ(file.points[0].north, 219466.337118);
    EXPECT_EQ(file.points[0].scale, 1.000507667148); // the CRLF line end is not part of it
    ASSERT_EQ(file.problems.size(), 3u);
    EXPECT_NE(file.problems[0].find("line 5"), std::string::npos) << file.problems[0];
    EXPECT_NE(file.problems[1].find("line 6"), std::string::npos) << file.problems[1];
    EXPECT_NE(file.problems[2].find("line 7"), std::string::npos) << file.problems[2];

    std::istringstream headless("WTM,Wis,TM,P1,42.24,86.42,1,2,3,4\n");
    EXPECT_EQ(test::parseReferencePoints(headless).problems.size(), 1u);
    std::istringstream empty("# nothing but a comment\n");
    EXPECT_EQ(test::parseReferencePoints(empty).problems.size(), 1u);
}

} // namespace
} // namespace plinmark
