/*
 * Checks the WisCRS conic ("WC") zones. The tests cover meridian-arc coefficients shared across
 * zones, the exact false origin, the signs on each side of the origin, the direct routine's
 * handling of its point record, and the inverse at the false origin. WcZone reads the origin
 * values straight from the row, so the expectations do not come from the constants under test.
 */
#include "geodesy/wiscrs_conic.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "geodesy/angles.hpp"
#include "platform/number_parse.hpp"
#include "tests/support/zone_projector.hpp"
#include "tests/support/zone_rows.hpp"

namespace plinmark {
namespace {

using test::ZoneProjector;

// The latitude iteration's tolerance: 5e-7 arc-second in radians.
const double kSecondTolerance = 1.3888888888888888e-10 * std::atan(1.0) / 45;

// A zone's projector and the origin columns of its row.
struct WcZone {
    // CentralMeridian is negated because the row stores it east positive, while direct and inverse
    // take and return longitude positive west.
    explicit WcZone(const ZParams& row)
        : p(row), phi0(DMStoRad(Val(row[ParamColumn::OriginLatitude]))),
          lambda0West(-DMStoRad(Val(row[ParamColumn::CentralMeridian]))), // stored east positive
          e0(Val(row[ParamColumn::FalseEast])), n0(Val(row[ParamColumn::FalseNorth])),
          k0(Val(row[ParamColumn::ScaleOrNorthStdPar])) {}

    ZoneProjector p;
    // phi0 and lambda0West are in radians; e0, n0 and k0 hold the row's false easting, false
    // northing and scale as parsed numbers.
    double phi0, lambda0West, e0, n0, k0;
};

TEST(WisCRSConicConstants, MeridianArcCoefficientsDependOnlyOnTheEllipsoid) {
    const auto rows = test::zonesOf("WC");
    ASSERT_FALSE(rows.empty());
    // This copy, taken from the first row, is the reference that every other row must match
    // exactly in A0 and A6.
    const WisCRSConsts first = ZoneProjector(rows.front()).wiscrs();
    EXPECT_LT(first.A0, 1);
    EXPECT_GT(first.A0, first.A2);
    EXPECT_GT(first.A2, first.A4);
    EXPECT_GT(first.A4, first.A6);
    EXPECT_GT(first.A6, 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(test::zoneName(row));
        const ZoneProjector z(row);
        EXPECT_EQ(z.wiscrs().A0, first.A0);
        EXPECT_EQ(z.wiscrs().A6, first.A6);
    }
}

TEST(WisCRSConicDirect, CentralParallelOnCentralMeridianGivesFalseOriginExactly) {
    for (const auto& row : test::zonesOf("WC")) {
        SCOPED_TRACE(test::zoneName(row));
        const WcZone z(row);
        const Coords pt = z.p.direct(z.phi0, z.lambda0West);
        EXPECT_EQ(pt.OutNorth, z.n0);
        EXPECT_EQ(pt.OutEast, z.e0);
        EXPECT_EQ(pt.Conv, 0);
        // On the central parallel the scale must equal k0 exactly, not just approximately.
        EXPECT_EQ(pt.Scale, z.k0);
    }
}

TEST(WisCRSConicDirect, DanePointSouthEastOfOrigin) {
    const WcZone z(test::zoneRow("WisCRS", "Dane"));
    // 0.3 degrees south of the origin and, because longitude is positive west, 0.4 degrees east of
    // it.
    const Coords pt = z.p.direct(z.phi0 - DDtoRad(0.3), z.lambda0West - DDtoRad(0.4));
    EXPECT_GT(pt.OutEast, z.e0);
    EXPECT_LT(pt.OutNorth, z.n0);
    EXPECT_GT(pt.Conv, 0);
    EXPECT_GT(pt.Scale, z.k0);
    // Only the longitude changes here, so the sign flip comes from the side of the meridian alone.
    const Coords west = z.p.direct(z.phi0, z.lambda0West + DDtoRad(0.4));
    EXPECT_LT(west.Conv, 0);
    EXPECT_LT(west.OutEast, z.e0);
}

// Calling WisCRS_Conic_Direct directly shows that it negates InEast in place. A record reused
// without reloading InEast therefore converts the mirrored longitude, which the second call
// confirms against direct at -lonWest.
TEST(WisCRSConicDirect, NegatesTheLongitudeInThePointRecord) {
    const WcZone z(test::zoneRow("WisCRS", "Dane"));
    const double lonWest = DDtoRad(89.1);
    Coords pt;
    pt.InNorth = DDtoRad(43.2);
    pt.InEast = lonWest;
    WisCRS_Conic_Direct(z.p.ellipsoid(), pt, z.p.wiscrs());
    EXPECT_EQ(pt.InEast, -lonWest);
    // Called again without restoring it, the record converts the mirrored longitude.
    WisCRS_Conic_Direct(z.p.ellipsoid(), pt, z.p.wiscrs());
    EXPECT_EQ(pt.InEast, lonWest);
    const Coords mirrored = z.p.direct(DDtoRad(43.2), -lonWest);
    EXPECT_EQ(pt.OutNorth, mirrored.OutNorth);
    EXPECT_EQ(pt.OutEast, mirrored.OutEast);
}

TEST(WisCRSConicInverse, FalseOriginReturnsCentralParallelAndMeridian) {
    for (const auto& row : test::zonesOf("WC")) {
        SCOPED_TRACE(test::zoneName(row));
        const WcZone z(row);
        const Coords pt = z.p.inverse(z.n0, z.e0);
        // Latitude must come back within the iteration tolerance of 5e-7 arc-second, while
        // longitude, convergence and scale must be exact.
        EXPECT_NEAR(pt.OutNorth, z.phi0, kSecondTolerance);
        EXPECT_EQ(pt.OutEast, z.lambda0West);
        EXPECT_EQ(pt.Conv, 0);
        EXPECT_EQ(pt.Scale, z.k0);
        EXPECT_EQ(pt.InEast, z.e0); // the inverse leaves its input alone
    }
}

} // namespace
} // namespace plinmark
