#include "platform/number_parse.hpp"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>

namespace plinmark {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Where a number starts and ends in a text, as read by scanNumber.
struct NumberSpan {
    std::size_t begin = 0; // the sign, or the first digit or point
    std::size_t end = 0;   // one past the last character of the number
    bool valid = false;    // at least one mantissa digit was read
};

// Scans an optional sign, digits with an optional fraction after decimalPoint, and an
// optional exponent (e or E, optional sign, at least one digit) from position pos. An
// exponent marker without digits after it is not part of the number.
NumberSpan scanNumber(std::string_view text, std::size_t pos, std::string_view decimalPoint) {
    NumberSpan span;
    span.begin = pos;
    const std::size_t n = text.size();
    if (pos < n && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
    }
    std::size_t digits = 0;
    while (pos < n && isDigit(text[pos])) {
        ++pos;
        ++digits;
    }
    if (!decimalPoint.empty() && text.substr(pos, decimalPoint.size()) == decimalPoint) {
        std::size_t afterPoint = pos + decimalPoint.size();
        std::size_t fraction = 0;
        while (afterPoint < n && isDigit(text[afterPoint])) {
            ++afterPoint;
            ++fraction;
        }
        // A point belongs to the number only when a digit stands on either side of it.
        if (digits + fraction > 0) {
            pos = afterPoint;
            digits += fraction;
        }
    }
    if (digits == 0) {
        return span;
    }
    span.valid = true;
    if (pos < n && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponent = pos + 1;
        if (exponent < n && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        if (exponent < n && isDigit(text[exponent])) {
            while (exponent < n && isDigit(text[exponent])) {
                ++exponent;
            }
            pos = exponent;
        }
    }
    span.end = pos;
    return span;
}

// The decimal exponent of the leading significant digit of a well-formed period-decimal
// number (sign stripped), used only to tell overflow from underflow.
long long magnitudeOf(std::string_view number) {
    long long leading = 0; // position of the first non-zero digit relative to the point
    bool seenPoint = false;
    bool seenNonZero = false;
    long long integerDigits = 0;
    long long zerosAfterPoint = 0;
    std::size_t i = 0;
    for (; i < number.size(); ++i) {
        const char c = number[i];
        if (c == '.') {
            seenPoint = true;
        } else if (isDigit(c)) {
            if (!seenNonZero && c == '0') {
                if (seenPoint) {
                    ++zerosAfterPoint;
                }
                continue;
            }
            if (!seenNonZero) {
                seenNonZero = true;
                leading = seenPoint ? -zerosAfterPoint - 1 : 0;
            }
            if (!seenPoint) {
                ++integerDigits;
            }
        } else {
            break;
        }
    }
    if (!seenNonZero) {
        return std::numeric_limits<long long>::min();
    }
    if (integerDigits > 0) {
        leading = integerDigits - 1;
    }
    long long exponent = 0;
    if (i < number.size()) { // at the exponent marker
        ++i;
        bool negative = false;
        if (number[i] == '+' || number[i] == '-') {
            negative = number[i] == '-';
            ++i;
        }
        constexpr long long kCap = 1'000'000'000;
        for (; i < number.size(); ++i) {
            exponent = exponent < kCap ? exponent * 10 + (number[i] - '0') : kCap;
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    return leading + exponent;
}

// Converts a well-formed period-decimal number (the span found by scanNumber with ".").
double convert(std::string_view number) {
    bool negative = false;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                           std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Too large for a double reads as infinity, too small as zero.
        value = magnitudeOf(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

constexpr std::string_view kPeriod = ".";

// Reads the common case of a number without an exponent whose digits fit a double exactly
// (at most 15 of them), such as "46.180661281": the digits as a whole number divided by a
// power of ten that is exact too, which the one rounding of the division makes the correctly
// rounded value, as std::from_chars gives. False for anything else, which then takes the
// general path.
bool readShortDecimal(std::string_view text, double& value) {
    // clang-format off
    static constexpr double kExactPow10[] = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // clang-format on
    constexpr std::size_t kMaxDigits = 15; // 10^15 - 1 < 2^53
    std::size_t pos = 0;
    const std::size_t n = text.size();
    bool negative = false;
    if (pos < n && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Digits beyond the first 15 wrap digitsValue around, harmlessly: the count refuses them.
    std::uint64_t digitsValue = 0;
    const std::size_t integerStart = pos;
    while (pos < n && isDigit(text[pos])) {
        digitsValue = digitsValue * 10 + static_cast<std::uint64_t>(text[pos++] - '0');
    }
    std::size_t digits = pos - integerStart;
    std::size_t fraction = 0;
    if (pos < n && text[pos] == '.') {
        const std::size_t fractionStart = ++pos;
        while (pos < n && isDigit(text[pos])) {
            digitsValue = digitsValue * 10 + static_cast<std::uint64_t>(text[pos++] - '0');
        }
        fraction = pos - fractionStart;
        digits += fraction;
    }
    if (digits == 0 || digits > kMaxDigits || (pos < n && (text[pos] == 'e' || text[pos] == 'E'))) {
        return false;
    }
    const double magnitude = static_cast<double>(digitsValue) / kExactPow10[fraction];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

double Val(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos])) {
        ++pos;
    }
    double value = 0.0;
    if (readShortDecimal(text.substr(pos), value)) {
        return value;
    }
    const NumberSpan span = scanNumber(text, pos, kPeriod);
    if (!span.valid) {
        return 0.0;
    }
    return convert(text.substr(span.begin, span.end - span.begin));
}

namespace {

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The decimal separator in effect: the locale's, or "." when the locale gives none.
std::string_view decimalOf(const NumberLocale& locale) {
    return locale.decimalSeparator.empty() ? kPeriod : std::string_view(locale.decimalSeparator);
}

// Matches text as one number whose decimal point is the locale's separator or ".";
// gives the span and which of the two separators the text used.
bool matchWhole(std::string_view text, const NumberLocale& locale, std::string_view& point) {
    const std::string_view separator = decimalOf(locale);
    NumberSpan span = scanNumber(text, 0, separator);
    point = separator;
    if (!(span.valid && span.end == text.size()) && separator != kPeriod) {
        span = scanNumber(text, 0, kPeriod);
        point = kPeriod;
    }
    return span.valid && span.end == text.size();
}

} // namespace

bool IsNumeric(std::string_view text, const NumberLocale& locale) {
    std::string_view point;
    return matchWhole(trimBlanks(text), locale, point);
}

double ToDouble(std::string_view text, const NumberLocale& locale) {
    const std::string_view number = trimBlanks(text);
    std::string_view point;
    if (!matchWhole(number, locale, point)) {
        // Not a number: reads as Val does, which gives 0 unless a period number leads.
        return Val(number);
    }
    if (point == kPeriod) {
        return convert(number);
    }
    // Rewrite the locale's separator as a period; the number is short, so a small buffer
    // holds it in almost every case.
    const std::size_t at = number.find(point);
    if (at == std::string_view::npos) {
        return convert(number);
    }
    std::string rewritten;
    rewritten.reserve(number.size());
    rewritten.append(number.substr(0, at));
    rewritten.push_back('.');
    rewritten.append(number.substr(at + point.size()));
    return convert(rewritten);
}

} // namespace plinmark
