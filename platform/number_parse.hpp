// Text to number: the period-decimal reading of files and the catalogue, and the
// locale-aware reading of typed coordinates.
#pragma once

#include <string>
#include <string_view>

namespace plinmark {

// Reads a leading number: skips blanks and tabs, then an optional sign, digits with an
// optional "." fraction and an optional exponent; stops at the first character that does
// not fit. A text that does not begin with a number reads 0. Never depends on the locale.
double Val(std::string_view text);

// The decimal separator of the user's number locale, UTF-8 encoded.
struct NumberLocale {
    std::string decimalSeparator = ".";
};

// True when text, apart from leading and trailing blanks, is one number: optional sign,
// digits, at most one decimal separator (the locale's or "."), optional exponent, and no
// grouping separators.
bool IsNumeric(std::string_view text, const NumberLocale& locale);

// Reads a text that IsNumeric accepts to the value Val gives for the same number written
// with a period. A text that IsNumeric rejects reads as Val reads it.
double ToDouble(std::string_view text, const NumberLocale& locale);

} // namespace plinmark
