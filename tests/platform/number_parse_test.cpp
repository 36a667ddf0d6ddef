#include "platform/number_parse.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace plinmark {
namespace {

// One Val case: the name shown by SCOPED_TRACE on failure, the text read, and the exact double it
// must give.
struct ValCase {
    const char* name;
    const char* text;
    double expected;
};
// clang-format off
const ValCase kValCases[] = {
    {"empty",               "",                 0.0},
    {"letters",             "abc",              0.0},
    {"leading_blank_tail",  " 42.5x",           42.5},
    {"exponent",            "-1.5e3",           -1500.0},
    {"leading_tab",         "\t7",              7.0},
    {"exponent_no_digits",  "1e",               1.0},
    {"exponent_sign_only",  "1e+",              1.0},
    {"plus_sign",           "+3",               3.0},
    {"no_integer_digits",   "-.5",              -0.5},
    {"trailing_point",      "5.",               5.0},
    {"point_alone",         ".",                0.0},
    {"sign_alone",          "-",                0.0},
    {"blank_after_sign",    "- 5",              0.0},
    {"upper_exponent",      "1.5E-2",           0.015},
    {"leading_zeros",       "  -0042",          -42.0},
    {"stops_at_comma",      "1,5",              1.0},
    {"stops_at_blank",      "1 2",              1.0},
    {"stops_at_second_pt",  "1.2.3",            1.2},
    {"packed_angle",        "42.1836",          42.1836},
    {"line_piece",          "-89.5,43.0",       -89.5},
    {"hex_is_not_read",     "0x1A",             0.0},
    {"inf_is_not_read",     "inf",              0.0},
    {"nan_is_not_read",     "nan",              0.0},
    {"newline_not_skipped", "\n5",              0.0},
    // Correctly rounded: many digits still give the nearest double.
    {"long_mantissa",       "0.1000000000000000055511151231257827", 0.1},
    {"too_small",           "1e-400",           0.0},
    // Fifteen digits are read exactly; from sixteen on the nearest double is chosen.
    {"fifteen_digits",      "999999999999999",  999999999999999.0},
    {"fifteen_decimals",    "0.000000000000001", 1e-15},
    {"sixteen_digits_tie",  "9007199254740993", 9007199254740992.0},
    {"sixteen_digits_up",   "9007199254740995", 9007199254740996.0},
    {"short_then_exponent", "46.18e1",          461.8},
};
// clang-format on

TEST(Val, ReadsTheLeadingPeriodNumber) {
    for (const auto& c : kValCases) {
        SCOPED_TRACE(c.name);
        // The comparison is exact, so each expected value must be the double nearest the text. For
        // example, "1.5E-2" must give the same double as the literal 0.015.
        EXPECT_EQ(Val(c.text), c.expected);
    }
}

TEST(Val, OutOfRangeGivesInfinityNeverGarbage) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Val("1e400"), kInf);
    EXPECT_EQ(Val("-1e400"), -kInf);
    // The exponent is judged together with the digits before it: 0.01e311 is 1e309, past the
    // largest double, while 0.001e311 is 1e308 and stays finite.
    EXPECT_EQ(Val("0.01e311"), kInf);
    EXPECT_EQ(Val("0.001e311"), 1e308);
    // An exponent too long for any integer gives infinity rather than a wrapped value; the
    // negative case below gives zero.
    EXPECT_EQ(Val("1e99999999999999999999999"), kInf);
    EXPECT_EQ(Val("0.0001e309"), 1e305);
    EXPECT_EQ(Val("1e-99999999999999999999999"), 0.0);
    // An underflow or a zero keeps its minus sign. EXPECT_EQ against 0.0 cannot see the sign, so
    // signbit is checked.
    EXPECT_TRUE(std::signbit(Val("-1e-400")));
    EXPECT_TRUE(std::signbit(Val("-0")));
    EXPECT_TRUE(std::signbit(Val("-0.000")));
}

// A locale here is given only by its decimal separator.
const NumberLocale kPeriodLocale{"."};
const NumberLocale kCommaLocale{","};

struct LocaleCase {
    const char* name;
    const char* text;
    bool inPeriodLocale; // accepted where the decimal separator is "."
    bool inCommaLocale;  // accepted where it is "," and "." groups thousands
    const char* period;  // the same number written with a period, for Val
};
// clang-format off
const LocaleCase kLocaleCases[] = {
    {"period_decimal",      "42.1836",   true,  true,  "42.1836"},
    {"comma_decimal",       "42,1836",   false, true,  "42.1836"},
    {"negative",            "-89.5",     true,  true,  "-89.5"},
    {"plus",                "+3",        true,  true,  "+3"},
    {"whole",               "500000",    true,  true,  "500000"},
    {"blanks_around",       " 7 ",       true,  true,  "7"},
    {"tabs_around",         "\t7\t",     true,  true,  "7"},
    {"exponent",            "1e5",       true,  true,  "1e5"},
    {"exponent_fraction",   "1.5E-3",    true,  true,  "1.5E-3"},
    {"comma_exponent",      "1,5E-3",    false, true,  "1.5E-3"},
    {"no_integer_digits",   "-.5",       true,  true,  "-.5"},
    {"comma_no_integer",    ",5",        false, true,  ".5"},
    {"trailing_point",      "5.",        true,  true,  "5."},
    {"three_decimals",      "1,234",     false, true,  "1.234"},
    {"empty",               "",          false, false, ""},
    {"blank_only",          "  ",        false, false, ""},
    {"sign_only",           "-",         false, false, ""},
    {"period_only",         ".",         false, false, ""},
    {"comma_only",          ",",         false, false, ""},
    {"two_points",          "1.2.3",     false, false, ""},
    {"grouped_period",      "1,234.5",   false, false, ""},
    {"grouped_comma",       "1.234,5",   false, false, ""},
    {"grouped_thousands",   "1.234.567", false, false, ""},
    {"both_separators",     "1.5,5",     false, false, ""},
    {"letters",             "abc",       false, false, ""},
    {"trailing_letter",     "12a",       false, false, ""},
    {"inner_blank",         "1 2",       false, false, ""},
    {"exponent_no_digits",  "1e",        false, false, ""},
    {"exponent_alone",      "e5",        false, false, ""},
    {"double_sign",         "--5",       false, false, ""},
    {"hex",                 "0x10",      false, false, ""},
    {"infinity",            "inf",       false, false, ""},
    {"not_a_number",        "nan",       false, false, ""},
    {"newline_after",       "5\n",       false, false, ""},
};
// clang-format on

TEST(IsNumeric, AcceptsOneNumberInEitherLocale) {
    // Each text is checked against both locales, so a text such as "42,1836" proves the comma is
    // accepted in one locale and refused in the other.
    for (const auto& c : kLocaleCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsNumeric(c.text, kPeriodLocale), c.inPeriodLocale);
        EXPECT_EQ(IsNumeric(c.text, kCommaLocale), c.inCommaLocale);
    }
}

TEST(ToDouble, ReadsWhatIsNumericAcceptsAsValDoes) {
    for (const auto& c : kLocaleCases) {
        SCOPED_TRACE(c.name);
        if (c.inPeriodLocale) {
            EXPECT_EQ(ToDouble(c.text, kPeriodLocale), Val(c.period));
        }
        if (c.inCommaLocale) {
            EXPECT_EQ(ToDouble(c.text, kCommaLocale), Val(c.period));
        }
    }
    // Where "." groups thousands, a period still reads as the decimal point.
    EXPECT_EQ(ToDouble("42.1836", kCommaLocale), 42.1836);
    EXPECT_EQ(ToDouble("42,1836", kCommaLocale), 42.1836);
    // A rejected text reads as Val reads it.
    EXPECT_EQ(ToDouble("abc", kPeriodLocale), 0.0);
    // In the period locale the comma is no separator, so the text is rejected. It then falls back
    // to Val, which skips the blank and stops at the comma, giving 1.0.
    EXPECT_EQ(ToDouble(" 1,234", kPeriodLocale), 1.0);
}

TEST(ToDouble, MultiByteSeparator) {
    const NumberLocale arabic{"\xD9\xAB"}; // U+066B; U+066C groups thousands
    // The literal is split because a hex escape takes every following hex digit, so "\xAB5" would
    // be one escape rather than the separator followed by 5.
    EXPECT_TRUE(IsNumeric("12\xD9\xAB"
                          "5",
                          arabic));
    EXPECT_EQ(ToDouble("12\xD9\xAB"
                       "5",
                       arabic),
              12.5);
    // A period is still read as the decimal point beside a multi-byte separator.
    EXPECT_TRUE(IsNumeric("12.5", arabic));
    // The thousands mark, even alone and correctly grouped, makes the text not numeric.
    EXPECT_FALSE(IsNumeric("1\xD9\xAC"
                           "234",
                           arabic));
    EXPECT_FALSE(IsNumeric("12\xD9", arabic)); // half a separator
}

} // namespace
} // namespace plinmark
