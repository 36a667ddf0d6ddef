#include "platform/number_format.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <span>
#include <string>

namespace plinmark {
namespace {

struct FormatCase {
    const char* name;
    double value;
    const char* mask;
    const char* expected;
};

// Expected texts: the double's exact decimal value rounded by hand, halves away from zero.
// clang-format off
const FormatCase kFormatCases[] = {
    // "###": whole numbers; zero shows one digit; more digits than the mask shows them all.
    {"hash_typical",          42.0,            "###",             "42"},
    {"hash_rounds_down",      -7.4,            "###",             "-7"},
    {"hash_zero",             0.0,             "###",             "0"},
    {"hash_below_one",        0.4,             "###",             "0"},
    {"hash_overflow",         123456.0,        "###",             "123456"},
    {"hash_huge",             1e20,            "###",             "100000000000000000000"},
    // "00": fixed digits.
    {"zero_pad",              5.0,             "00",              "05"},
    {"zero_two_digits",       18.0,            "00",              "18"},
    {"zero_zero",             0.0,             "00",              "00"},
    {"zero_negative",         -3.0,            "00",              "-03"},
    {"zero_overflow",         123.0,           "00",              "123"},
    {"zero_carry_overflow",   99.5,            "00",              "100"},
    // "00." with no decimals keeps its point; with six or two the seconds of an angle.
    {"seconds_bare_point",    5.0,             "00.",             "05."},
    {"seconds_bare_round",    5.5,             "00.",             "06."},
    {"seconds_six",           7.0,             "00.000000",       "07.000000"},
    {"seconds_six_typical",   36.000000001,    "00.000000",       "36.000000"},
    {"seconds_carry_to_60",   59.9999999,      "00.000000",       "60.000000"},
    {"seconds_tiny_negative", -1e-12,          "00.000000",       "00.000000"},
    {"seconds_two",           36.004,          "00.00",           "36.00"},
    {"seconds_two_carry",     59.996,          "00.00",           "60.00"},
    // "########.0000": coordinates in metres or feet.
    {"metres_typical",        123456.78901,    "########.0000",   "123456.7890"},
    {"metres_negative",       -0.5,            "########.0000",   "-0.5000"},
    {"metres_zero",           0.0,             "########.0000",   "0.0000"},
    {"metres_no_minus_zero",  -0.00001,        "########.0000",   "0.0000"},
    {"metres_overflow",       123456789.25,    "########.0000",   "123456789.2500"},
    // "##,###,###.0000": grouping of the integer part only.
    {"group_millions",        1234567.891,     "##,###,###.0000", "1,234,567.8910"},
    {"group_below_1000",      999.5,           "##,###,###.0000", "999.5000"},
    {"group_exactly_1000",    1000.0,          "##,###,###.0000", "1,000.0000"},
    {"group_negative",        -1234567.891,    "##,###,###.0000", "-1,234,567.8910"},
    {"group_zero",            0.0,             "##,###,###.0000", "0.0000"},
    {"group_overflow",        123456789012.5,  "##,###,###.0000", "123,456,789,012.5000"},
    {"group_carry",           999999.99999,    "##,###,###.0000", "1,000,000.0000"},
    // "+##.######": sign always shown, optional decimals.
    {"plus_positive",         1.5,             "+##.######",      "+1.5"},
    {"plus_negative",         -0.000123,       "+##.######",      "-0.000123"},
    {"plus_rounds",           12.3456789,      "+##.######",      "+12.345679"},
    {"plus_zero",             0.0,             "+##.######",      "+0"},
    {"plus_negative_zero",    -0.0,            "+##.######",      "+0"},
    {"plus_rounds_to_zero",   -1e-9,           "+##.######",      "+0"},
    {"plus_rounds_to_one",    0.99999999,      "+##.######",      "+1"},
    // "#.##########" and "###.##########": trailing zeros and a bare point go.
    {"hashdec_scale_factor",  0.99996,         "#.##########",    "0.99996"},
    {"hashdec_whole",         1.00000000001,   "#.##########",    "1"},
    {"hashdec_too_small",     1e-11,           "#.##########",    "0"},
    {"hashdec_subnormal",     5e-324,          "#.##########",    "0"},
    {"hashdec_whole_45",      45.0,            "###.##########",  "45"},
    {"hashdec_half",          12.5,            "###.##########",  "12.5"},
    {"hashdec_negative",      -0.25,           "###.##########",  "-0.25"},
    // "###.0000000000".
    {"fixed10_third",         1.0 / 3.0,       "###.0000000000",  "0.3333333333"},
    {"fixed10_negative",      -12.3456789012,  "###.0000000000",  "-12.3456789012"},
    // "#.00000\ 00000": a literal blank among the decimals.
    {"split_pads_decimals",   0.9996,          "#.00000\\ 00000", "0.99960 00000"},
    {"split_typical",         1.23456789012,   "#.00000\\ 00000", "1.23456 78901"},
    {"split_zero",            0.0,             "#.00000\\ 00000", "0.00000 00000"},
    {"split_carry",           0.99999999999,   "#.00000\\ 00000", "1.00000 00000"},
    {"split_negative",        -0.5,            "#.00000\\ 00000", "-0.50000 00000"},
};

// Exact ties (the value is a short binary fraction) round away from zero, where the
// shortest-tie rule of the standard library would round to even.
const FormatCase kTieCases[] = {
    {"tie_two_places",        0.125,           "#.##",            "0.13"},
    {"tie_two_places_neg",    -0.125,          "#.##",            "-0.13"},
    {"tie_whole",             2.5,             "###",             "3"},
    {"tie_whole_neg",         -2.5,            "###",             "-3"},
    {"tie_half_to_one",       0.5,             "###",             "1"},
    {"tie_half_neg_to_one",   -0.5,            "00",              "-01"},
    {"tie_odd_neighbour",     1.5,             "00",              "02"},
    {"tie_carry",             9.5,             "###",             "10"},
    {"tie_ten_places",        1.00048828125,   "#.##########",    "1.0004882813"},
    {"tie_ten_places_small",  0.00048828125,   "#.##########",    "0.0004882813"},
    {"tie_grouped_carry",     999999.5,        "##,###,###",      "1,000,000"},
    // Decimal-looking halves that lie below the half in binary round down.
    {"near_tie_1_005",        1.005,           "#.##",            "1"},
    {"near_tie_0_15",         0.15,            "#.#",             "0.1"},
    {"near_tie_2_675",        2.675,           "###.00",          "2.67"},
    // ... and those that lie above it round up.
    {"near_tie_2_345",        2.345,           "#.##",            "2.35"},
    // Around the limits of the exact integer rounding (below 2^52, at most 17 decimals,
    // results below 2^63), where other values take the general path.
    {"tie_below_2_pow_52",    4503599627370495.5, "###",          "4503599627370496"},
    {"whole_above_2_pow_52",  4503599627370497.0, "###.#",        "4503599627370497"},
    {"tie_17_decimals",       0.00000000000000005551115123125783, "#.#################", "0.00000000000000006"},
    {"result_above_2_pow_63", 92.25,           "0.00000000000000000", "92.25000000000000000"},
    {"tie_18_decimals",       0.5,             "0.000000000000000000", "0.500000000000000000"},
};
// clang-format on

TEST(Format, EveryMaskInUse) {
    for (const auto& c : kFormatCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Format(c.value, c.mask), c.expected);
    }
}

TEST(Format, RoundsHalvesAwayFromZeroFromTheExactValue) {
    for (const auto& c : kTieCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Format(c.value, c.mask), c.expected);
    }
}

TEST(AppendFormat, AppendsWhatFormatGivesWithAMaskReadOnce) {
    using Table = std::span<const FormatCase>;
    for (const Table table : {Table(kFormatCases), Table(kTieCases)}) {
        for (const auto& c : table) {
            SCOPED_TRACE(c.name);
            const NumberMask mask(c.mask);
            std::string out = "P1, ";
            AppendFormat(out, c.value, mask);
            AppendFormat(out, c.value, mask); // the mask serves again unchanged
            EXPECT_EQ(out, "P1, " + std::string(c.expected) + c.expected);
        }
    }
    const NumberMask mask("+##.######");
    std::string out;
    AppendFormat(out, std::numeric_limits<double>::quiet_NaN(), mask);
    AppendFormat(out, -std::numeric_limits<double>::infinity(), mask);
    EXPECT_EQ(out, "NaN-Inf");
}

TEST(Format, NonFiniteValuesGiveShortTexts) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (const char* mask : {"###", "00.000000", "##,###,###.0000", "+##.######"}) {
        SCOPED_TRACE(mask);
        EXPECT_EQ(Format(std::numeric_limits<double>::quiet_NaN(), mask), "NaN");
        EXPECT_EQ(Format(kInf, mask), "Inf");
        EXPECT_EQ(Format(-kInf, mask), "-Inf");
    }
}

TEST(Format, LargestDoublesShowEveryDigit) {
    const double largest = std::numeric_limits<double>::max();
    const std::string text = Format(largest, "##,###,###.0000");
    EXPECT_EQ(text.substr(0, 8), "179,769,");
    EXPECT_EQ(text.size(), 309 + 102 + 5u); // digits, group commas, ".0000"
    EXPECT_EQ(Format(-largest, "###").size(), 310u);
}

TEST(Format, MaskDetails) {
    // A literal prefix and suffix stand where they are; an escaped "," or "#" is shown.
    EXPECT_EQ(Format(12.5, "$###.00 m"), "$12.50 m");
    EXPECT_EQ(Format(7.0, "0\\#"), "7#");
    EXPECT_EQ(Format(1234.5, "#,##0.0\\,"), "1,234.5,");
    // "0" before "#" after the point: the "#" decimals still drop trailing zeros.
    EXPECT_EQ(Format(1.5, "0.0##"), "1.5");
    EXPECT_EQ(Format(1.25, "0.0##"), "1.25");
    EXPECT_EQ(Format(1.0, "0.0##"), "1.0");
    // Padding zeros are grouped too.
    EXPECT_EQ(Format(5.0, "0,000"), "0,005");
    // More decimal places than the rounding looks at show zeros.
    EXPECT_EQ(Format(0.5, "0." + std::string(400, '0')), "0.5" + std::string(399, '0'));
}

TEST(Str, WholeRangeOfInt64) {
    EXPECT_EQ(Str(0), "0");
    EXPECT_EQ(Str(2), "2");
    EXPECT_EQ(Str(-13), "-13");
    EXPECT_EQ(Str(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(Str(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

} // namespace
} // namespace plinmark
