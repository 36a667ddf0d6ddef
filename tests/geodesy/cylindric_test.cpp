#include "geodesy/cylindric.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "test_zones.hpp"

namespace plinmark {
namespace {

using test::kArcSecond;

struct TmZone {
    ZParams row;
    EllParams ell;
    CylindricConsts c;
    SeriesCoefs u, v;
};

TmZone makeZone(const ZParams& row) {
    TmZone z{row, test::zoneEllipsoid(row), {}, {}, {}};
    Cylindric_Constants(z.ell, z.row, z.c, z.u, z.v);
    return z;
}

Coords direct(const TmZone& z, double lat, double lon) {
    Coords pt;
    pt.InNorth = lat;
    pt.InEast = lon;
    Cylindric_Direct(z.ell, pt, z.c, z.u);
    return pt;
}

Coords inverse(const TmZone& z, double north, double east) {
    Coords pt;
    pt.InNorth = north;
    pt.InEast = east;
    Cylindric_Inverse(z.ell, pt, z.c, z.v);
    return pt;
}

TEST(CylindricDirect, OriginOnCentralMeridianGivesFalseOriginExactly) {
    for (const auto& row : test::zonesOf("TM")) {
        SCOPED_TRACE(test::zoneName(row));
        const TmZone z = makeZone(row);
        const Coords pt = direct(z, DMStoRad(Val(row[ParamColumn::OriginLatitude])), z.c.Lambda0);
        EXPECT_EQ(pt.OutNorth, z.c.N0);
        EXPECT_EQ(pt.OutEast, z.c.E0);
        EXPECT_EQ(pt.Conv, 0);
        EXPECT_EQ(pt.Scale, z.c.K0);
    }
    // The state's own zone at the equator, and UTM on its central meridian.
    const Coords wtm = direct(makeZone(test::zoneRow("WTM", "Wis")), 0, DMStoRad(90));
    EXPECT_EQ(wtm.OutNorth, -4480000);
    EXPECT_EQ(wtm.OutEast, 520000);
    const TmZone utm = makeZone(test::zoneRow("UTM", "15"));
    EXPECT_EQ(direct(utm, 0, DMStoRad(93)).OutNorth, 0);
    const Coords mid = direct(utm, DDtoRad(45), DMStoRad(93));
    EXPECT_EQ(mid.OutEast, 500000);
    EXPECT_EQ(mid.Conv, 0);
    EXPECT_EQ(mid.Scale, 0.9996);
}

TEST(CylindricConstants, EmptyOrZeroScaleColumnMeansOne) {
    for (const char* scale : {"", "0", "abc"}) {
        SCOPED_TRACE(scale);
        ZParams row = test::zoneRow("WTM", "Wis");
        row[ParamColumn::ScaleOrNorthStdPar] = scale;
        const TmZone z = makeZone(row);
        EXPECT_EQ(z.c.K0, 1);
        EXPECT_EQ(direct(z, DDtoRad(44), DMStoRad(90)).Scale, 1);
    }
}

TEST(CylindricConstants, SeriesCoefficientsFollowTheFlattening) {
    const TmZone grs80a = makeZone(test::zoneRow("WTM", "Wis"));
    const TmZone grs80b = makeZone(test::zoneRow("WisCRS", "Jackson"));
    const TmZone enlarged = makeZone(test::zoneRow("WCCS", "Adams"));
    EXPECT_EQ(grs80a.u, grs80b.u);
    EXPECT_EQ(grs80a.v, grs80b.v);
    EXPECT_NE(grs80a.u, enlarged.u);
    EXPECT_NE(grs80a.v, enlarged.v);
}

TEST(CylindricDirect, SidesOfCentralMeridianAndGrowingScale) {
    for (const auto& row : test::zonesOf("TM")) {
        SCOPED_TRACE(test::zoneName(row));
        const TmZone z = makeZone(row);
        const double lat = DDtoRad(44.5);
        const Coords west = direct(z, lat, z.c.Lambda0 + DDtoRad(1)); // west positive
        EXPECT_LT(west.OutEast, z.c.E0);
        EXPECT_LT(west.Conv, 0);
        const Coords east = direct(z, lat, z.c.Lambda0 - DDtoRad(1));
        EXPECT_GT(east.OutEast, z.c.E0);
        EXPECT_GT(east.Conv, 0);
        double previous = z.c.K0;
        for (const double away : {0.5, 1.5, 2.5, 3.5}) {
            const double k = direct(z, lat, z.c.Lambda0 - DDtoRad(away)).Scale;
            EXPECT_GT(k, previous);
            previous = k;
        }
    }
}

TEST(CylindricRoundTrip, ReturnsPointsOfTheState) {
    for (const auto& row : test::zonesOf("TM")) {
        SCOPED_TRACE(test::zoneName(row));
        const TmZone z = makeZone(row);
        const auto points = test::statePointsNear(RadToDD(z.c.Lambda0));
        ASSERT_FALSE(points.empty());
        for (const auto& p : points) {
            const Coords d = direct(z, p.lat, p.lon);
            const Coords i = inverse(z, d.OutNorth, d.OutEast);
            SCOPED_TRACE(testing::Message() << RadToDD(p.lat) << " " << RadToDD(p.lon));
            EXPECT_NEAR(i.OutNorth, p.lat, 1e-6 * kArcSecond);
            EXPECT_NEAR(i.OutEast, p.lon, 1e-6 * kArcSecond);
            // Convergence and scale come from two separately truncated series: 3.5 degrees
            // from the central meridian they differ by up to 3e-5 arc-second and 6e-10.
            EXPECT_NEAR(i.Conv, d.Conv, 1e-4 * kArcSecond);
            EXPECT_NEAR(i.Scale, d.Scale, 1e-9);
        }
    }
}

TEST(CylindricNonFinite, NaNPassesThroughToThePoint) {
    const TmZone z = makeZone(test::zoneRow("WTM", "Wis"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Coords d = direct(z, DDtoRad(44), nan);
    EXPECT_TRUE(std::isnan(d.OutEast));
    EXPECT_TRUE(std::isnan(d.Conv));
    const Coords i = inverse(z, nan, 520000);
    EXPECT_TRUE(std::isnan(i.OutNorth));
    EXPECT_TRUE(std::isnan(i.OutEast));
}

} // namespace
} // namespace plinmark
