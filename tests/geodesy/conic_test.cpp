/*
 * Checks the Lambert conic direct and inverse of the catalogue's "LC" zones through ZoneProjector.
 * Its direct takes latitude and longitude in radians, with longitude positive west, and its
 * inverse takes north and east in metres. Each test takes its expectations from the zone's row or
 * from the conic constants the projector built, so a zone added to the test list is checked
 * without new numbers.
 */
#include "geodesy/conic.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "geodesy/angles.hpp"
#include "platform/number_parse.hpp"
#include "tests/support/zone_projector.hpp"
#include "tests/support/zone_rows.hpp"

namespace plinmark {
namespace {

using test::ZoneProjector;

// Parses a packed-DMS column of the row with Val and converts it to radians.
double angleOf(const ZParams& row, std::size_t column) {
    return DMStoRad(Val(row[column]));
}

// EXPECT_EQ rather than NEAR: at the origin latitude on Lambda0 the result must reproduce Nb and
// Eb with no rounding residue.
TEST(ConicDirect, GridOriginGivesFalseOriginExactly) {
    for (const auto& row : test::zonesOf("LC")) {
        SCOPED_TRACE(test::zoneName(row));
        const ZoneProjector z(row);
        const Coords pt = z.direct(angleOf(row, ParamColumn::OriginLatitude), z.conic().Lambda0);
        EXPECT_EQ(pt.OutNorth, z.conic().Nb);
        EXPECT_EQ(pt.OutEast, z.conic().Eb);
        EXPECT_EQ(pt.Conv, 0);
        EXPECT_GT(pt.Scale, 1); // the origin lies south of both standard parallels
    }
}

TEST(ConicDirect, ScaleIsOneOnBothStandardParallelsAndBelowBetween) {
    for (const auto& row : test::zonesOf("LC")) {
        SCOPED_TRACE(test::zoneName(row));
        const ZoneProjector z(row);
        const double north = angleOf(row, ParamColumn::ScaleOrNorthStdPar);
        const double south = angleOf(row, ParamColumn::SouthStdPar);
        // The second longitude, 1.5 degrees off the meridian, checks that the scale on these
        // parallels does not change with longitude.
        for (const double lon : {z.conic().Lambda0, z.conic().Lambda0 + DDtoRad(1.5)}) {
            EXPECT_NEAR(z.direct(north, lon).Scale, 1, 1e-15);
            EXPECT_NEAR(z.direct(south, lon).Scale, 1, 1e-15);
            EXPECT_LT(z.direct((north + south) / 2, lon).Scale, 1);
        }
    }
}

// DMStoRad(90) reads packed DMS as 90 degrees west, and all three state-plane zones must give the
// 600000 m easting there at every listed latitude.
TEST(ConicDirect, StatePlaneCentralMeridianGivesFalseEastingExactly) {
    for (const char* zone : {"North", "Central", "South"}) {
        SCOPED_TRACE(zone);
        const ZoneProjector z(test::zoneRow("SPC", zone));
        for (const double lat : {42.5, 44.0, 45.75, 47.0}) {
            const Coords pt = z.direct(DDtoRad(lat), DMStoRad(90));
            EXPECT_EQ(pt.OutEast, 600000);
            EXPECT_EQ(pt.Conv, 0);
        }
    }
}

TEST(ConicDirect, ConvergenceSignFollowsSideOfCentralMeridian) {
    for (const auto& row : test::zonesOf("LC")) {
        SCOPED_TRACE(test::zoneName(row));
        const ZoneProjector z(row);
        const double lat = angleOf(row, ParamColumn::SouthStdPar);
        const Coords east = z.direct(lat, z.conic().Lambda0 - DDtoRad(1)); // west positive
        EXPECT_GT(east.Conv, 0);
        EXPECT_GT(east.OutEast, z.conic().Eb);
        const Coords west = z.direct(lat, z.conic().Lambda0 + DDtoRad(1));
        EXPECT_LT(west.Conv, 0);
        EXPECT_LT(west.OutEast, z.conic().Eb);
    }
}

// Latitude only has to come back within 1e-15 rad, while longitude and convergence must be exact.
TEST(ConicInverse, FalseOriginReturnsGridOrigin) {
    for (const auto& row : test::zonesOf("LC")) {
        SCOPED_TRACE(test::zoneName(row));
        const ZoneProjector z(row);
        const Coords pt = z.inverse(z.conic().Nb, z.conic().Eb);
        EXPECT_NEAR(pt.OutNorth, angleOf(row, ParamColumn::OriginLatitude), 1e-15);
        EXPECT_EQ(pt.OutEast, z.conic().Lambda0);
        EXPECT_EQ(pt.Conv, 0);
    }
}

} // namespace
} // namespace plinmark
