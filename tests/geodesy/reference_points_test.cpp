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

// clang-format off
constexpr double kGridTolerance  = 0.05e-3; // m, north and east
constexpr double kConvTolerance  = 0.001;   // arc-seconds
constexpr double kScaleTolerance = 3e-9;
// clang-format on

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
        Worst& w = worst[p.projection];

        const double lat = DMStoRad(p.latDms);
        const double lon = DMStoRad(p.lonDms);
        const Coords d = zone.direct(lat, lon);
        EXPECT_NEAR(d.OutNorth, p.north, kGridTolerance);
        EXPECT_NEAR(d.OutEast, p.east, kGridTolerance);
        const double convDiff = std::fabs(RadToDD(d.Conv) - p.convDeg) * 3600;
        EXPECT_LE(convDiff, kConvTolerance);
        EXPECT_NEAR(d.Scale, p.scale, kScaleTolerance);
        w.grid = std::max({w.grid, std::fabs(d.OutNorth - p.north), std::fabs(d.OutEast - p.east)});
        w.conv = std::max(w.conv, convDiff);
        w.scale = std::max(w.scale, std::fabs(d.Scale - p.scale));

        // The inverse of PROJ's grid coordinates, to within the grid tolerance on the ground
        // (0.05 mm is 1.6e-6 arc-second of latitude).
        const Coords i = zone.inverse(p.north, p.east);
        const double latDiff = std::fabs(i.OutNorth - lat) / kArcSecond;
        const double lonDiff = std::fabs(i.OutEast - lon) / kArcSecond;
        EXPECT_LE(latDiff, 1.6e-6);
        EXPECT_LE(lonDiff * std::cos(lat), 1.6e-6);
        w.latLon = std::max({w.latLon, latDiff, lonDiff * std::cos(lat)});
    }
    for (const auto& [code, w] : worst) {
        std::cout << "[ worst    ] " << code << ": north/east " << w.grid * 1e3
                  << " mm, convergence " << w.conv << "\", scale " << w.scale
                  << ", inverse latitude/longitude " << w.latLon << "\"\n";
    }
}

} // namespace
} // namespace plinmark
