#include "geodesy/angles.hpp"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace plinmark {
namespace {

// A few units in the last place of a value near 100 degrees.
constexpr double kFewUlps = 1e-13;

struct PackedCase {
    const char* name;
    double packed; // DDD.MMSSsss
    double dd;     // decimal degrees
};

// clang-format off
constexpr PackedCase kReadCases[] = {
    {"whole_dms",            42.1836,       42 + 18.0 / 60 + 36.0 / 3600},
    {"negative_dms",        -42.1836,     -(42 + 18.0 / 60 + 36.0 / 3600)},
    {"decimal_seconds",      42.183612345,  42 + 18.0 / 60 + 36.12345 / 3600},
    {"minutes_75_as_stand",  10.75,         11.25},
    {"zero",                 0,             0},
    {"below_one_degree",     0.3,           0.5},
    {"west_longitude",       90.372,        90 + 37.0 / 60 + 20.0 / 3600},
};

constexpr PackedCase kWriteCases[] = {
    {"quarter_degree",       42.15,         42.25},
    {"negative_quarter",    -42.15,        -42.25},
    {"zero",                 0,             0},
    {"whole_dms",            42.1836,       42 + 18.0 / 60 + 36.0 / 3600},
};
// clang-format on

TEST(DMStoDD, ReadsPackedAnglesAsTheyStand) {
    for (const auto& c : kReadCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(DMStoDD(c.packed), c.dd, kFewUlps);
    }
    EXPECT_EQ(DMStoDD(-42.1836), -DMStoDD(42.1836)); // sign applied to the same magnitude
}

TEST(DDtoDMS, PacksDecimalDegrees) {
    for (const auto& c : kWriteCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(DDtoDMS(c.dd), c.packed, kFewUlps);
    }
    EXPECT_EQ(DMStoDD(0), 0);
    EXPECT_EQ(DDtoDMS(0), 0);
}

// Angles just short of 42°19': the seconds below 60 by secondsShort.
struct CarryCase {
    const char* name;
    double secondsShort;
    double packed; // DDD.MMSSsss
};

// The nudge of 1e-10 minutes is 6e-9 seconds: seconds closer to 60 than that become the
// next minute with tiny negative seconds; seconds farther from it stay below 60, however
// close, and show as 60 once rounded. Any other carry point turns some D.MM59.99... into
// D.MM+1 or back (42.446 printed as 42.45).
// clang-format off
constexpr CarryCase kCarryCases[] = {
    {"short_3_6e-6_s",             3.6e-6, 42.18 + (60 - 3.6e-6) / 10000},
    {"short_1e-7_s",               1e-7,   42.18 + (60 - 1e-7) / 10000},
    {"short_1e-8_s",               1e-8,   42.18 + (60 - 1e-8) / 10000},
    {"short_1e-9_s_next_minute",   1e-9,   42.19 - 1e-9 / 10000},
};
// clang-format on

TEST(DDtoDMS, CarriesSecondsIntoTheMinuteOnlyWithinTheNudge) {
    // Two units in the last place near 42 degrees: finer than the 1e-13 by which the tiny
    // negative seconds keep the last row below 42.19.
    constexpr double kTwoUlps = 1.5e-14;
    for (const auto& c : kCarryCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(DDtoDMS(42 + 19.0 / 60 - c.secondsShort / 3600), c.packed, kTwoUlps);
    }
}

TEST(AngleRadians, HalfTurnIsExactlyPi) {
    const double pi = 4 * std::atan(1.0);
    EXPECT_EQ(DMStoRad(180), pi);
    EXPECT_EQ(RadToDD(pi), 180);
    EXPECT_EQ(DDtoRad(-180), -pi);
    EXPECT_EQ(DMStoRad(90.3), DDtoRad(DMStoDD(90.3)));
}

TEST(AngleNonFinite, StaysDefinedBeyondAnyIntegerRange) {
    // The whole counts are truncated as doubles: no 64-bit conversion overflows.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(DMStoDD(nan)));
    EXPECT_TRUE(std::isnan(DDtoDMS(nan)));
    EXPECT_TRUE(std::isnan(DMStoDD(inf)));
    EXPECT_EQ(DMStoDD(1e19), 1e19);
    EXPECT_EQ(DDtoDMS(-1e19), -1e19);
}

struct DisplayCase {
    const char* name;
    double dd;
    std::int64_t decimals;
    const char* text;
};

// clang-format off
const DisplayCase kDisplayCases[] = {
    {"whole_dms",           42 + 18.0 / 60 + 36.0 / 3600,    2, "+42\u00B018'36.00\""},
    {"negative",          -(42 + 18.0 / 60 + 36.0 / 3600),   2, "-42\u00B018'36.00\""},
    {"six_decimals",        90 + 37.0 / 60 + 20.5 / 3600,    6, "+90\u00B037'20.500000\""},
    {"sixty_seconds",       42 + 19.0 / 60 - 1e-9,           2, "+42\u00B018'60.00\""},
    {"sixty_1e-8_s_short",  42 + 19.0 / 60 - 1e-8 / 3600,    2, "+42\u00B018'60.00\""},
    {"tiny_negative_secs",  42 + 19.0 / 60 - 1e-12,          2, "+42\u00B019'00.00\""},
    {"below_one_degree",    0.5,                             2, "+0\u00B030'00.00\""},
    {"negative_zero",      -0.0,                             2, "+0\u00B000'00.00\""},
    {"small_negative",     -(1.0 / 60 + 1.25 / 3600),        2, "-0\u00B001'01.25\""},
};
// clang-format on

TEST(DDtoDMSDisplay, ShowsSignDegreesMinutesSeconds) {
    for (const auto& c : kDisplayCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DDtoD_M_S(c.dd, c.decimals), c.text);
    }
}

TEST(DDtoDMSDisplay, NoDecimalsForZeroOrNegativeCount) {
    const double dd = 42 + 18.0 / 60 + 36.0 / 3600;
    EXPECT_EQ(DDtoD_M_S(dd, -3), DDtoD_M_S(dd, 0));
    EXPECT_EQ(DDtoD_M_S(dd, 0).find("36.0"), std::string::npos);
}

} // namespace
} // namespace plinmark
