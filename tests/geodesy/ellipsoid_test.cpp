#include "geodesy/ellipsoid.hpp"

#include <gtest/gtest.h>

namespace plinmark {
namespace {

// GRS 80 as published in H. Moritz, "Geodetic Reference System 1980", Bulletin Geodesique
// 54 (1980) 395-405, reprinted in Journal of Geodesy 74 (2000) 128-133. a is a defining
// constant; the flattening, b and the eccentricities are derived from the defining J2.
// Moritz gives b to 0.1 mm; the value here is a(1 - f) of the unrounded derived
// flattening (1/f = 298.257222100882711), as the GRS 80 tables quote it to the nanometre.
constexpr double kPublishedA = 6378137;                 // m
constexpr double kPublishedInverseF = 298.257222101;    // 1/f, to 9 decimals
constexpr double kPublishedB = 6356752.314140347;       // m
constexpr double kPublishedE2 = 0.00669438002290;       // e^2, to 14 decimals
constexpr double kPublishedSecondE2 = 0.00673949677548; // e'^2, to 14 decimals
constexpr double kPublishedE = 0.0818191910428;         // e, to 13 decimals

// Eccentricities that agree with the flattening of the same record, through identities
// other than the ones the code evaluates: e^2 = f(2 - f) and e'^2 = e^2 / (1 - e^2).
void expectEccentricitiesMatchFlattening(const EllParams& ell) {
    const double e2 = ell.Eccentricity * ell.Eccentricity;
    EXPECT_NEAR(e2, ell.Flattening * (2 - ell.Flattening), 1e-15);
    EXPECT_NEAR(ell.SecondEccentricity * ell.SecondEccentricity, e2 / (1 - e2), 1e-15);
}

struct CancellingCase {
    const char* name;
    double elevation, geoidHt; // m
};

// clang-format off
constexpr CancellingCase kUnenlarged[] = {
    {"no_height",        0,     0},
    {"sum_exactly_zero", 5,    -5},
    {"brown_county",     35.8, -35.8},
};
// clang-format on

TEST(EllipsoidParameters, SumOfZeroGivesStoredGrs80) {
    for (const auto& c : kUnenlarged) {
        SCOPED_TRACE(c.name);
        EllParams ell;
        EllipsoidParameters(c.elevation, c.geoidHt, ell);
        EXPECT_EQ(ell.SemiMajorAxis, kGrs80SemiMajorAxis);
        EXPECT_EQ(ell.SemiMinorAxis, kGrs80SemiMinorAxis);
        EXPECT_EQ(ell.Flattening, kGrs80Flattening);
        // Against the published values, each within half a unit of its last decimal.
        EXPECT_EQ(ell.SemiMajorAxis, kPublishedA);
        EXPECT_NEAR(1 / ell.Flattening, kPublishedInverseF, 5e-10);
        EXPECT_NEAR(ell.SemiMinorAxis, kPublishedB, 1e-9); // m, one unit in the last place
        EXPECT_NEAR(ell.Eccentricity * ell.Eccentricity, kPublishedE2, 5e-15);
        EXPECT_NEAR(ell.SecondEccentricity * ell.SecondEccentricity, kPublishedSecondE2, 5e-15);
        EXPECT_NEAR(ell.Eccentricity, kPublishedE, 5e-14);
    }
    // Why the branch matters: the stored flattening is not the one of the stored axes.
    EXPECT_NE(kGrs80Flattening, (kGrs80SemiMajorAxis - kGrs80SemiMinorAxis) / kGrs80SemiMajorAxis);
}

TEST(EllipsoidParameters, RaisesBothAxesByElevationPlusGeoidHeight) {
    // Adams county (WCCS): elevation 274.321 m, geoid height -35.05 m. The axes are those
    // of the zone's PROJ definition in tests/data/reference_points.csv.
    EllParams ell;
    EllipsoidParameters(274.321, -35.05, ell);
    EXPECT_EQ(ell.SemiMajorAxis, 6378376.271000001);
    EXPECT_EQ(ell.SemiMinorAxis, 6356991.585140348);
    EXPECT_NEAR(ell.SemiMajorAxis - kGrs80SemiMajorAxis, 239.271, 1e-8);
    EXPECT_EQ(ell.Flattening, (ell.SemiMajorAxis - ell.SemiMinorAxis) / ell.SemiMajorAxis);
    EXPECT_LT(ell.Flattening, kGrs80Flattening);
    expectEccentricitiesMatchFlattening(ell);

    EllParams grs80;
    EllipsoidParameters(0, 0, grs80);
    EXPECT_LT(ell.Eccentricity, grs80.Eccentricity);
    EXPECT_LT(ell.SecondEccentricity, grs80.SecondEccentricity);
}

TEST(EllipsoidParameters, TinyNonZeroSumTakesTheComputedBranch) {
    // 0.1 + 0.2 is not exactly 0.3 as a double, but it is not 0 either.
    EllParams ell;
    EllipsoidParameters(0.1, 0.2, ell);
    EXPECT_EQ(ell.SemiMajorAxis, (0.1 + 6378137) + 0.2);
    EXPECT_EQ(ell.Flattening, (ell.SemiMajorAxis - ell.SemiMinorAxis) / ell.SemiMajorAxis);
    EXPECT_NE(ell.Flattening, kGrs80Flattening);
    expectEccentricitiesMatchFlattening(ell);
}

} // namespace
} // namespace plinmark
