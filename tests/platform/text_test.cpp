#include "platform/text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plinmark {
namespace {

struct EqualsCase {
    const char* name;
    const char* a;
    const char* b;
    bool equal;
};
// clang-format off
constexpr EqualsCase kEqualsCases[] = {
    {"case_differs",       "WISCRS",  "WisCRS",  true},
    {"both_empty",         "",        "",        true},
    {"digits_and_marks",   "UTM 15N", "utm 15n", true},
    {"trailing_blank",     "Adams",   "Adams ",  false},
    {"one_letter_differs", "Dane",    "Dana",    false},
    // Bytes that differ by 0x20 but are not letters must not match.
    {"bracket_brace",      "[",       "{",       false},
    {"at_backtick",        "@",       "`",       false},
    // Only ASCII letters fold: the two UTF-8 forms of A/a with umlaut differ.
    {"non_ascii",          "\xC3\x84", "\xC3\xA4", false},
};
// clang-format on

TEST(TextEquals, IgnoresOnlyAsciiLetterCase) {
    for (const auto& c : kEqualsCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextEquals(c.a, c.b), c.equal);
        EXPECT_EQ(TextEquals(c.b, c.a), c.equal);
    }
}

struct LeftCase {
    const char* name;
    const char* text;
    std::size_t n;
    const char* expected;
};
// clang-format off
constexpr LeftCase kLeftCases[] = {
    {"first_character", "Adams",             1,  "A"},
    {"none",            "Adams",             0,  ""},
    {"longer_than_text","abc",               10, "abc"},
    {"empty",           "",                  1,  ""},
    // Characters, not bytes: the degree sign is two bytes, the euro sign three.
    {"two_byte_char",   "\xC2\xB0" "C",      1,  "\xC2\xB0"},
    {"three_byte_char", "\xE2\x82\xAC" "5",  1,  "\xE2\x82\xAC"},
    {"mixed",           "a\xC2\xB0" "b",     2,  "a\xC2\xB0"},
    // A stray continuation byte at the start counts as a character of its own.
    {"stray_byte",      "\x80" "ab",         1,  "\x80"},
};
// clang-format on

TEST(Left, TakesWholeUtf8Characters) {
    for (const auto& c : kLeftCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Left(c.text, c.n), c.expected);
    }
}

TEST(Split, GivesEveryPieceBetweenDelimiters) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(Split("1,42.5,-89.25", ","), (Pieces{"1", "42.5", "-89.25"}));
    EXPECT_EQ(Split("", ","), (Pieces{""}));
    EXPECT_EQ(Split("a,,b", ","), (Pieces{"a", "", "b"}));
    EXPECT_EQ(Split(",a,", ","), (Pieces{"", "a", ""}));
    EXPECT_EQ(Split("no delimiter", ","), (Pieces{"no delimiter"}));
    EXPECT_EQ(Split("a, b, c", ", "), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(Split("a,b", ""), (Pieces{"a,b"}));
}

TEST(Chr, EncodesCodePointsAsUtf8) {
    EXPECT_EQ(Chr(34), "\"");
    EXPECT_EQ(Chr(0), std::string(1, '\0'));
    EXPECT_EQ(Chr(0x7F), "\x7F");
    EXPECT_EQ(Chr(0xB0), "\xC2\xB0");
    EXPECT_EQ(Chr(0x7FF), "\xDF\xBF");
    EXPECT_EQ(Chr(0x20AC), "\xE2\x82\xAC");
    EXPECT_EQ(Chr(0x1F600), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Chr(0x10FFFF), "\xF4\x8F\xBF\xBF");
    // No character: surrogates and values past U+10FFFF give the replacement character.
    EXPECT_EQ(Chr(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(Chr(0x110000), "\xEF\xBF\xBD");
    EXPECT_EQ(Chr(0xFFFFFFFF), "\xEF\xBF\xBD");
}

} // namespace
} // namespace plinmark
