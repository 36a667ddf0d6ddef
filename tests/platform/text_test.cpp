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

// A name in a message is shown, never obeyed: no byte that a terminal, 7-bit or 8-bit, takes
// for a control reaches it raw, and the quotes stay the name's own.
TEST(Quoted, ShowsANameSafelyOnAnyTerminal) {
    struct Case {
        const char* name;
        std::string_view text;
        std::string_view shown;
    };
    // clang-format off
    const Case cases[] = {
        {"plain",              "in.csv",                          R"("in.csv")"},
        {"empty",              "",                                R"("")"},
        {"c0_controls",        "a\x1B[2J\a\r\n\t\b\x01\x7F.csv",  R"("a\e[2J\a\r\n\t\b\x01\x7F.csv")"},
        {"printable_utf8",     "M\xC3\xA9rida \xE6\xB8\xAC\xE9\x87\x8F.csv",
                                                                  "\"M\xC3\xA9rida \xE6\xB8\xAC\xE9\x87\x8F.csv\""},
        {"four_byte_utf8",     "\xF0\x9F\x97\xBA.csv",            "\"\xF0\x9F\x97\xBA.csv\""},
        {"c1_csi_as_utf8",     "in\xC2\x9B" "2J.csv",             R"("in\xC2\x9B2J.csv")"},
        {"c1_first_and_last",  "\xC2\x80\xC2\x9F\xC2\xA0",        "\"\\xC2\\x80\\xC2\\x9F\xC2\xA0\""},
        {"raw_csi_bytes",      "in\x9B" "2J\x9BHgone.csv",        R"("in\x9B2J\x9BHgone.csv")"},
        {"invalid_utf8",       "\xFF\xFE",                        R"("\xFF\xFE")"},
        {"cut_character",      "a\xE6\xB8",                       R"("a\xE6\xB8")"},
        {"overlong_slash",     "\xC0\xAF",                        R"("\xC0\xAF")"},
        {"surrogate",          "\xED\xA0\x80",                    R"("\xED\xA0\x80")"},
        {"beyond_unicode",     "\xF4\x90\x80\x80",                R"("\xF4\x90\x80\x80")"},
        {"quote_and_backslash", R"(a"b\c)",                       R"("a\"b\\c")"},
        {"windows_path",       R"(C:\data\in.csv)",               R"("C:\\data\\in.csv")"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Quoted(c.text), c.shown);
    }
}

} // namespace
} // namespace plinmark
