#include "geodesy/wiscrs_conic.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "test_zones.hpp"

namespace plinmark {
namespace {

// The latitude iteration's tolerance: 5e-7 arc-second in radians.
const double kSecondTolerance = 1.3888888888888888e-10 * std::atan(1.0) / 45;

struct WcZone {
    ZParams row;
    EllParams ell;
    WisCRSConsts c;
    double phi0, lambda0West, e0, n0, k0;
};

WcZone makeZone(const ZParams& row) {
    WcZone z{row, test::zoneEllipsoid(row), {}, 0, 0, 0, 0, 0};
    WisCRS_Conic_Constants(z.ell, z.row, z.c);
    z.phi0 = DMStoRad(Val(row[ParamColumn::OriginLatitude]));
    z.lambda0West = -DMStoRad(Val(row[ParamColumn::CentralMeridian])); // stored east positive
    z.e0 = Val(row[ParamColumn::FalseEast]);
    z.n0 = Val(row[ParamColumn::FalseNorth]);
    z.k0 = Val(row[ParamColumn::ScaleOrNorthStdPar]);
    return z;
}

Coords direct(const WcZone& z, double lat, double lonWest) {
    Coords pt;
    pt.InNorth = lat;
    pt.InEast = lonWest;
    WisCRS_Conic_Direct(z.ell, pt, z.row, z.c);
    return pt;
}

Coords inverse(const WcZone& z, double north, double east) {
    Coords pt;
    pt.InNorth = north;
    pt.InEast = east;
    WisCRS_Conic_Inverse(z.ell, pt, z.row, z.c);
    return pt;
}

TEST(WisCRSConicConstants, MeridianArcCoefficientsDependOnlyOnTheEllipsoid) {
    const WcZone first = makeZone(test::zonesOf("WC").front());
    EXPECT_LT(first.c.A0, 1);
    EXPECT_GT(first.c.A0, first.c.A2);
    EXPECT_GT(first.c.A2, first.c.A4);
    EXPECT_GT(first.c.A4, first.c.A6);
    EXPECT_GT(first.c.A6, 0);
    for (const auto& row : test::zonesOf("WC")) {
        SCOPED_TRACE(test::zoneName(row));
        const WcZone z = makeZone(row);
        EXPECT_EQ(z.c.A0, first.c.A0);
        EXPECT_EQ(z.c.A6, first.c.A6);
    }
}

TEST(WisCRSConicDirect, CentralParallelOnCentralMeridianGivesFalseOriginExactly) {
    for (const auto& row : test::zonesOf("WC")) {
        SCOPED_TRACE(test::zoneName(row));
        const WcZone z = makeZone(row);
        const Coords pt = direct(z, z.phi0, z.lambda0West);
        EXPECT_EQ(pt.OutNorth, z.n0);
        EXPECT_EQ(pt.OutEast, z.e0);
        EXPECT_EQ(pt.Conv, 0);
        EXPECT_EQ(pt.Scale, z.k0);
    }
}

TEST(WisCRSConicDirect, DanePointSouthEastOfOrigin) {
    const WcZone z = makeZone(test::zoneRow("WisCRS", "Dane"));
    const Coords pt = direct(z, z.phi0 - DDtoRad(0.3), z.lambda0West - DDtoRad(0.4));
    EXPECT_GT(pt.OutEast, z.e0);
    EXPECT_LT(pt.OutNorth, z.n0);
    EXPECT_GT(pt.Conv, 0);
    EXPECT_GT(pt.Scale, z.k0);
    const Coords west = direct(z, z.phi0, z.lambda0West + DDtoRad(0.4));
    EXPECT_LT(west.Conv, 0);
    EXPECT_LT(west.OutEast, z.e0);
}

TEST(WisCRSConicDirect, NegatesTheLongitudeInThePointRecord) {
    const WcZone z = makeZone(test::zoneRow("WisCRS", "Dane"));
    const double lonWest = DDtoRad(89.1);
    Coords pt;
    pt.InNorth = DDtoRad(43.2);
    pt.InEast = lonWest;
    WisCRS_Conic_Direct(z.ell, pt, z.row, z.c);
    EXPECT_EQ(pt.InEast, -lonWest);
    // Called again without restoring it, the record converts the mirrored longitude.
    WisCRS_Conic_Direct(z.ell, pt, z.row, z.c);
    EXPECT_EQ(pt.InEast, lonWest);
    const Coords mirrored = direct(z, DDtoRad(43.2), -lonWest);
    EXPECT_EQ(pt.OutNorth, mirrored.OutNorth);
    EXPECT_EQ(pt.OutEast, mirrored.OutEast);
}

TEST(WisCRSConicInverse, FalseOriginReturnsCentralParallelAndMeridian) {
    for (const auto& row : test::zonesOf("WC")) {
        SCOPED_TRACE(test::zoneName(row));
        const WcZone z = makeZone(row);
        const Coords pt = inverse(z, z.n0, z.e0);
        EXPECT_NEAR(pt.OutNorth, z.phi0, kSecondTolerance);
        EXPECT_EQ(pt.OutEast, z.lambda0West);
        EXPECT_EQ(pt.Conv, 0);
        EXPECT_EQ(pt.Scale, z.k0);
        EXPECT_EQ(pt.InEast, z.e0); // the inverse leaves its input alone
    }
}

TEST(WisCRSConicRoundTrip, ReturnsPointsOfTheState) {
    // Points up to 3.5 degrees of longitude and hundreds of kilometres from each county.
    for (const auto& row : test::zonesOf("WC")) {
        SCOPED_TRACE(test::zoneName(row));
        const WcZone z = makeZone(row);
        const auto points = test::statePointsNear(RadToDD(z.lambda0West));
        ASSERT_FALSE(points.empty());
        for (const auto& p : points) {
            const Coords d = direct(z, p.lat, p.lon);
            const Coords i = inverse(z, d.OutNorth, d.OutEast);
            SCOPED_TRACE(testing::Message() << RadToDD(p.lat) << " " << RadToDD(p.lon));
            EXPECT_NEAR(i.OutNorth, p.lat, kSecondTolerance);
            EXPECT_NEAR(i.OutEast, p.lon, kSecondTolerance);
            EXPECT_NEAR(i.Conv, d.Conv, kSecondTolerance);
            EXPECT_NEAR(i.Scale, d.Scale, 1e-12);
        }
    }
}

TEST(WisCRSConicInverse, NonFiniteInputEndsWithNaN) {
    const WcZone z = makeZone(test::zoneRow("WisCRS", "Dane"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double north, east;
    };
    const Case cases[] = {
        {"nan_north", nan, z.e0},     {"nan_east", z.n0, nan},  {"inf_north", inf, z.e0},
        {"minus_inf_east", z.n0, -inf}, {"both_nan", nan, nan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Coords pt = inverse(z, c.north, c.east);
        EXPECT_TRUE(std::isnan(pt.OutNorth));
        EXPECT_TRUE(std::isnan(pt.OutEast));
        EXPECT_TRUE(std::isnan(pt.Conv));
        EXPECT_TRUE(std::isnan(pt.Scale));
    }
}

TEST(WisCRSConicDirect, NaNPassesThroughToThePoint) {
    const WcZone z = makeZone(test::zoneRow("WisCRS", "Dane"));
    const Coords pt = direct(z, std::numeric_limits<double>::quiet_NaN(), z.lambda0West);
    EXPECT_TRUE(std::isnan(pt.OutNorth));
    EXPECT_TRUE(std::isnan(pt.Scale));
}

} // namespace
} // namespace plinmark
