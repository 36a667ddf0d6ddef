#include "geodesy/ellipsoid.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace plinmark {
namespace {

// The eccentricities that a pair of semi-axes must give.
void expectEccentricitiesOf(const EllParams& ell) {
    const double a2 = std::pow(ell.SemiMajorAxis, 2);
    const double b2 = std::pow(ell.SemiMinorAxis, 2);
    EXPECT_EQ(ell.Eccentricity, std::sqrt((a2 - b2) / a2));
    EXPECT_EQ(ell.SecondEccentricity, std::sqrt((a2 - b2) / b2));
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
        EXPECT_EQ(ell.SemiMajorAxis, 6378137);
        EXPECT_EQ(ell.SemiMinorAxis, 6356752.314140348);
        EXPECT_EQ(ell.Flattening, 0.0033528106811836675);
        expectEccentricitiesOf(ell);
        EXPECT_NEAR(ell.Eccentricity, 0.0818191910428, 1e-12); // GRS 80 published e
    }
    // Why the branch matters: the stored flattening is not the one of the stored axes.
    EXPECT_NE(kGrs80Flattening, (kGrs80SemiMajorAxis - kGrs80SemiMinorAxis) / kGrs80SemiMajorAxis);
}

TEST(EllipsoidParameters, RaisesBothAxesByElevationPlusGeoidHeight) {
    // Adams county (WCCS): elevation 274.321 m, geoid height -35.05 m.
    EllParams ell;
    EllipsoidParameters(274.321, -35.05, ell);
    EXPECT_EQ(ell.SemiMajorAxis, (274.321 + 6378137) + -35.05);
    EXPECT_EQ(ell.SemiMinorAxis, (274.321 + 6356752.314140348) + -35.05);
    EXPECT_NEAR(ell.SemiMajorAxis - kGrs80SemiMajorAxis, 239.271, 1e-8);
    EXPECT_EQ(ell.Flattening, (ell.SemiMajorAxis - ell.SemiMinorAxis) / ell.SemiMajorAxis);
    EXPECT_LT(ell.Flattening, kGrs80Flattening);
    expectEccentricitiesOf(ell);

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
    expectEccentricitiesOf(ell);
}

} // namespace
} // namespace plinmark
