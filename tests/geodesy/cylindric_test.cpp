/*
 * Checks the transverse Mercator ("TM") zones through ZoneProjector. The tests cover the exact
 * false origin on the central meridian, the default for the scale column, and series coefficients
 * that match only when ellipsoids match. They also check how easting, convergence and scale change
 * away from the central meridian.
 */
#include "geodesy/cylindric.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "geodesy/angles.hpp"
#include "platform/number_parse.hpp"
#include "tests/support/zone_projector.hpp"
#include "tests/support/zone_rows.hpp"

namespace plinmark {
namespace {

using test::ZoneProjector;

// Exact equality: any rounding residue at a zone's origin fails that zone.
TEST(CylindricDirect, OriginOnCentralMeridianGivesFalseOriginExactly) {
    for (const auto& row : test::zonesOf("TM")) {
        SCOPED_TRACE(test::zoneName(row));
        const ZoneProjector z(row);
        const CylindricConsts& c = z.cylindric();
        const Coords pt = z.direct(DMStoRad(Val(row[ParamColumn::OriginLatitude])), c.Lambda0);
        EXPECT_EQ(pt.OutNorth, c.N0);
        EXPECT_EQ(pt.OutEast, c.E0);
        EXPECT_EQ(pt.Conv, 0);
        EXPECT_EQ(pt.Scale, c.K0);
    }
    // The state's own zone at the equator, and UTM on its central meridian.
    const Coords wtm = ZoneProjector(test::zoneRow("WTM", "Wis")).direct(0, DMStoRad(90));
    // For WTM, the equator on the 90 W meridian must land at exactly north -4480000 and east
    // 520000.
    EXPECT_EQ(wtm.OutNorth, -4480000);
    EXPECT_EQ(wtm.OutEast, 520000);
    const ZoneProjector utm(test::zoneRow("UTM", "15"));
    EXPECT_EQ(utm.direct(0, DMStoRad(93)).OutNorth, 0);
    const Coords mid = utm.direct(DDtoRad(45), DMStoRad(93));
    EXPECT_EQ(mid.OutEast, 500000);
    EXPECT_EQ(mid.Conv, 0);
    // On UTM zone 15's 93 W meridian the scale is exactly 0.9996 at 45 N as well.
    EXPECT_EQ(mid.Scale, 0.9996);
}

TEST(CylindricConstants, EmptyOrZeroScaleColumnMeansOne) {
    // The empty, the zero and the non-numeric scale strings must each leave K0 at 1, so the scale
    // at 44 N on the 90 W meridian is exactly 1.
    for (const char* scale : {"", "0", "abc"}) {
        SCOPED_TRACE(scale);
        // The row is a copy, so overwriting the scale column leaves the catalogue unchanged.
        ZParams row = test::zoneRow("WTM", "Wis");
        row[ParamColumn::ScaleOrNorthStdPar] = scale;
        const ZoneProjector z(row);
        EXPECT_EQ(z.cylindric().K0, 1);
        EXPECT_EQ(z.direct(DDtoRad(44), DMStoRad(90)).Scale, 1);
    }
}

TEST(CylindricConstants, SeriesCoefficientsFollowTheFlattening) {
    const ZoneProjector grs80a(test::zoneRow("WTM", "Wis"));
    const ZoneProjector grs80b(test::zoneRow("WisCRS", "Jackson"));
    const ZoneProjector enlarged(test::zoneRow("WCCS", "Adams"));
    // The two rows whose ellipsoids match give identical coefficients. The WCCS Adams row has an
    // ellipsoid enlarged by its elevation and geoid height, so both of its series must differ.
    EXPECT_EQ(grs80a.seriesU(), grs80b.seriesU());
    EXPECT_EQ(grs80a.seriesV(), grs80b.seriesV());
    EXPECT_NE(grs80a.seriesU(), enlarged.seriesU());
    EXPECT_NE(grs80a.seriesV(), enlarged.seriesV());
}

TEST(CylindricDirect, SidesOfCentralMeridianAndGrowingScale) {
    for (const auto& row : test::zonesOf("TM")) {
        SCOPED_TRACE(test::zoneName(row));
        const ZoneProjector z(row);
        const CylindricConsts& c = z.cylindric();
        const double lat = DDtoRad(44.5);
        const Coords west = z.direct(lat, c.Lambda0 + DDtoRad(1)); // west positive
        EXPECT_LT(west.OutEast, c.E0);
        EXPECT_LT(west.Conv, 0);
        const Coords east = z.direct(lat, c.Lambda0 - DDtoRad(1));
        EXPECT_GT(east.OutEast, c.E0);
        EXPECT_GT(east.Conv, 0);
        // Starting from K0 means even the point 0.5 degrees east must exceed the central scale,
        // and each further degree east must raise it again.
        double previous = c.K0;
        for (const double away : {0.5, 1.5, 2.5, 3.5}) {
            const double k = z.direct(lat, c.Lambda0 - DDtoRad(away)).Scale;
            EXPECT_GT(k, previous);
            previous = k;
        }
    }
}

} // namespace
} // namespace plinmark
