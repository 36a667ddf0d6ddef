#include "geodesy/conic.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "test_zones.hpp"

namespace plinmark {
namespace {

using test::kArcSecond;

struct LcZone {
    ZParams row;
    EllParams ell;
    ConicConsts c;
};

LcZone makeZone(const ZParams& row) {
    LcZone z{row, test::zoneEllipsoid(row), {}};
    Conic_Constants(z.ell, z.row, z.c);
    return z;
}

double angleOf(const ZParams& row, std::size_t column) {
    return DMStoRad(Val(row[column]));
}

Coords direct(const LcZone& z, double lat, double lon) {
    Coords pt;
    pt.InNorth = lat;
    pt.InEast = lon;
    Conic_Direct(z.ell, pt, z.c);
    return pt;
}

Coords inverse(const LcZone& z, double north, double east) {
    Coords pt;
    pt.InNorth = north;
    pt.InEast = east;
    Conic_Inverse(z.ell, pt, z.c);
    return pt;
}

TEST(ConicDirect, GridOriginGivesFalseOriginExactly) {
    for (const auto& row : test::zonesOf("LC")) {
        SCOPED_TRACE(test::zoneName(row));
        const LcZone z = makeZone(row);
        const Coords pt = direct(z, angleOf(row, ParamColumn::OriginLatitude), z.c.Lambda0);
        EXPECT_EQ(pt.OutNorth, z.c.Nb);
        EXPECT_EQ(pt.OutEast, z.c.Eb);
        EXPECT_EQ(pt.Conv, 0);
        EXPECT_GT(pt.Scale, 1); // the origin lies south of both standard parallels
    }
}

TEST(ConicDirect, ScaleIsOneOnBothStandardParallelsAndBelowBetween) {
    for (const auto& row : test::zonesOf("LC")) {
        SCOPED_TRACE(test::zoneName(row));
        const LcZone z = makeZone(row);
        const double north = angleOf(row, ParamColumn::ScaleOrNorthStdPar);
        const double south = angleOf(row, ParamColumn::SouthStdPar);
        for (const double lon : {z.c.Lambda0, z.c.Lambda0 + DDtoRad(1.5)}) {
            EXPECT_NEAR(direct(z, north, lon).Scale, 1, 1e-15);
            EXPECT_NEAR(direct(z, south, lon).Scale, 1, 1e-15);
            EXPECT_LT(direct(z, (north + south) / 2, lon).Scale, 1);
        }
    }
}

TEST(ConicDirect, StatePlaneCentralMeridianGivesFalseEastingExactly) {
    for (const char* zone : {"North", "Central", "South"}) {
        SCOPED_TRACE(zone);
        const LcZone z = makeZone(test::zoneRow("SPC", zone));
        for (const double lat : {42.5, 44.0, 45.75, 47.0}) {
            const Coords pt = direct(z, DDtoRad(lat), DMStoRad(90));
            EXPECT_EQ(pt.OutEast, 600000);
            EXPECT_EQ(pt.Conv, 0);
        }
    }
}

TEST(ConicDirect, ConvergenceSignFollowsSideOfCentralMeridian) {
    for (const auto& row : test::zonesOf("LC")) {
        SCOPED_TRACE(test::zoneName(row));
        const LcZone z = makeZone(row);
        const double lat = angleOf(row, ParamColumn::SouthStdPar);
        const Coords east = direct(z, lat, z.c.Lambda0 - DDtoRad(1)); // west positive
        EXPECT_GT(east.Conv, 0);
        EXPECT_GT(east.OutEast, z.c.Eb);
        const Coords west = direct(z, lat, z.c.Lambda0 + DDtoRad(1));
        EXPECT_LT(west.Conv, 0);
        EXPECT_LT(west.OutEast, z.c.Eb);
    }
}

TEST(ConicInverse, FalseOriginReturnsGridOrigin) {
    for (const auto& row : test::zonesOf("LC")) {
        SCOPED_TRACE(test::zoneName(row));
        const LcZone z = makeZone(row);
        const Coords pt = inverse(z, z.c.Nb, z.c.Eb);
        EXPECT_NEAR(pt.OutNorth, angleOf(row, ParamColumn::OriginLatitude), 1e-15);
        EXPECT_EQ(pt.OutEast, z.c.Lambda0);
        EXPECT_EQ(pt.Conv, 0);
    }
}

TEST(ConicRoundTrip, ReturnsPointsOfTheState) {
    for (const auto& row : test::zonesOf("LC")) {
        SCOPED_TRACE(test::zoneName(row));
        const LcZone z = makeZone(row);
        const auto points = test::statePointsNear(RadToDD(z.c.Lambda0));
        ASSERT_FALSE(points.empty());
        for (const auto& p : points) {
            const Coords d = direct(z, p.lat, p.lon);
            const Coords i = inverse(z, d.OutNorth, d.OutEast);
            SCOPED_TRACE(testing::Message() << RadToDD(p.lat) << " " << RadToDD(p.lon));
            EXPECT_NEAR(i.OutNorth, p.lat, 1e-6 * kArcSecond);
            EXPECT_NEAR(i.OutEast, p.lon, 1e-6 * kArcSecond);
            EXPECT_NEAR(i.Conv, d.Conv, 1e-6 * kArcSecond);
            EXPECT_NEAR(i.Scale, d.Scale, 1e-12);
        }
    }
}

TEST(ConicNonFinite, NaNPassesThroughToThePoint) {
    const LcZone z = makeZone(test::zoneRow("SPC", "Central"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Coords d = direct(z, nan, z.c.Lambda0);
    EXPECT_TRUE(std::isnan(d.OutNorth));
    EXPECT_TRUE(std::isnan(d.Scale));
    const Coords i = inverse(z, nan, 600000);
    EXPECT_TRUE(std::isnan(i.OutNorth));
    EXPECT_TRUE(std::isnan(i.OutEast));
}

} // namespace
} // namespace plinmark
