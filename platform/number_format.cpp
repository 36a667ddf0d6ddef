#include "platform/number_format.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace plinmark {
namespace {

// Rounding looks at no more decimals than this; a mask with more shows zeros beyond it.
constexpr int kMaxDecimals = 350;
// Room for the carry digit, the 309 integer digits of the largest double, the point and
// one decimal more than kMaxDecimals.
constexpr std::size_t kDigitBuffer = 1 + 309 + 1 + kMaxDecimals + 1 + 8;

using MaskShape = NumberMask::Shape;

MaskShape shapeOf(std::string_view mask) {
    MaskShape shape;
    std::size_t i = 0;
    if (!mask.empty() && mask.front() == '+') {
        shape.showPlus = true;
        i = 1;
    }
    bool plain = true; // nothing but placeholders, "," before the point and the point
    int zeroRun = 0;   // integer placeholders from the first "0" on
    for (; i < mask.size(); ++i) {
        const char c = mask[i];
        if (c == '\\') {
            ++i; // the next character is shown as it stands
            plain = false;
        } else if (!shape.hasPoint) {
            if (c == '0' || (c == '#' && zeroRun > 0)) {
                ++zeroRun;
            } else if (c == '.') {
                shape.hasPoint = true;
            } else if (c == ',') {
                shape.grouping = true;
            } else if (c != '#') {
                plain = false;
            }
        } else if (c == '0') {
            ++shape.decimals;
            shape.fixedDecimals = shape.decimals;
        } else if (c == '#') {
            ++shape.decimals;
        } else {
            plain = false;
        }
    }
    shape.minIntegerDigits = std::max(zeroRun, 1);
    shape.plain = plain;
    return shape;
}

// The digits of |value| rounded to a number of decimals, halves away from zero.
struct Digits {
    char buffer[kDigitBuffer];
    const char* integer = nullptr; // without leading zeros, "0" for a zero integer part
    std::size_t integerLength = 0;
    const char* fraction = nullptr;
    std::size_t fractionLength = 0;
    bool zero = true; // every digit shown is 0
};

bool isWhole(double v) {
    return std::trunc(v) == v;
}

// clang-format off
constexpr std::uint64_t kPow10[] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
    100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull};
// clang-format on

// Two decimal digits per entry, "00" to "99".
constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324"
                               "25262728293031323334353637383940414243444546474849"
                               "50515253545556575859606162636465666768697071727374"
                               "75767778798081828384858687888990919293949596979899";
static_assert(sizeof kDigitPairs == 2 * 100 + 1);

// Writes v in decimal, padded with zeros to at least width digits, into the characters just
// before end; gives where the digits begin. Nothing is written for 0 with width 0.
char* putDigitsBefore(char* end, std::uint64_t v, int width) {
    char* p = end;
    while (v >= 100) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (v % 100), 2);
        v /= 100;
    }
    if (v >= 10) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * v, 2);
    } else if (v > 0) {
        *--p = static_cast<char>('0' + v);
    }
    while (end - p < width) {
        *--p = '0';
    }
    return p;
}

#ifdef __SIZEOF_INT128__
__extension__ using Uint128 = unsigned __int128;

// magnitude * 10^decimals rounded to a whole number, halves away from zero, computed
// exactly in integers: magnitude is m * 2^e, so the product is m * 10^decimals / 2^-e.
// Covers the values a batch formats (below 2^52 with at most 17 decimals, the result below
// 2^63); false leaves the rest to the general path.
bool scaledRounded(double magnitude, int decimals, std::uint64_t& scaled) {
    if (decimals > 17) {
        return false;
    }
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    const int exponent = biased - 1075; // magnitude = mantissa * 2^exponent
    if (biased == 0 || exponent < -120) {
        // Zero, subnormal or below 2^-67: under half a unit of the 17th decimal.
        scaled = 0;
        return true;
    }
    if (exponent >= 0) {
        return false;
    }
    const std::uint64_t mantissa = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    const int shift = -exponent;
    // Below 2^53 * 10^17 < 2^110: adding the half cannot overflow. A half or more rounds
    // up, which for a magnitude is away from zero.
    const Uint128 product = static_cast<Uint128>(mantissa) * kPow10[decimals];
    const Uint128 q = (product + (static_cast<Uint128>(1) << (shift - 1))) >> shift;
    if (q >> 63) {
        return false;
    }
    scaled = static_cast<std::uint64_t>(q);
    return true;
}
#else
bool scaledRounded(double, int, std::uint64_t&) {
    return false;
}
#endif

// The digits of magnitude rounded to decimals places by scaledRounded; false when it does
// not cover the value.
bool fastDigits(double magnitude, int decimals, Digits& d) {
    std::uint64_t q = 0;
    if (!scaledRounded(magnitude, decimals, q)) {
        return false;
    }
    char* const integer = d.buffer + 1;
    char* const integerEnd = integer + 20; // room for the 19 digits of q
    char* const first = putDigitsBefore(integerEnd, q / kPow10[decimals], 1);
    d.integer = first;
    d.integerLength = static_cast<std::size_t>(integerEnd - first);
    *integerEnd = '.';
    char* const fraction = integerEnd + 1;
    putDigitsBefore(fraction + decimals, q % kPow10[decimals], decimals);
    d.fraction = fraction;
    d.fractionLength = static_cast<std::size_t>(decimals);
    d.zero = q == 0;
    return true;
}

void roundedDigits(double magnitude, int decimals, Digits& d) {
    if (fastDigits(magnitude, decimals, d))
        return;
    char* const first = d.buffer + 1; // buffer[0] takes a carry out of the leading digit
    char* const limit = d.buffer + kDigitBuffer;
    // std::to_chars rounds from the exact binary value, but an exact tie goes to even.
    // A tie at p decimals means magnitude * 10^p ends in exactly .5, which happens only
    // when magnitude * 2^(p+1) is whole and magnitude * 2^p is not.
    const bool tie =
        isWhole(std::ldexp(magnitude, decimals + 1)) && !isWhole(std::ldexp(magnitude, decimals));
    char* end = nullptr;
    if (!tie) {
        end = std::to_chars(first, limit, magnitude, std::chars_format::fixed, decimals).ptr;
    } else {
        // One decimal more is exact and ends in "5": drop it and round the rest up.
        end = std::to_chars(first, limit, magnitude, std::chars_format::fixed, decimals + 1).ptr;
        --end;
        if (decimals == 0) {
            --end; // the point before the dropped "5"
        }
        char* p = end;
        for (;;) {
            --p;
            if (p < first) {
                *p = '1';
                break;
            }
            if (*p == '.') {
                continue;
            }
            if (*p != '9') {
                ++*p;
                break;
            }
            *p = '0';
        }
    }
    const char* begin = (d.buffer[0] == '1' && tie) ? d.buffer : first;
    const char* point = std::find(begin, static_cast<const char*>(end), '.');
    // A carry out of the leading digit put a "1" in front of the digits.
    d.integer = begin;
    d.integerLength = static_cast<std::size_t>(point - begin);
    if (point != end) {
        d.fraction = point + 1;
        d.fractionLength = static_cast<std::size_t>(end - point - 1);
    } else {
        d.fraction = end;
        d.fractionLength = 0;
    }
    d.zero = std::all_of(begin, static_cast<const char*>(end),
                         [](char c) { return c == '0' || c == '.'; });
}

void appendInteger(std::string& out, const Digits& d, const MaskShape& shape) {
    const std::size_t padding =
        d.integerLength < static_cast<std::size_t>(shape.minIntegerDigits)
            ? static_cast<std::size_t>(shape.minIntegerDigits) - d.integerLength
            : 0;
    const std::size_t total = padding + d.integerLength;
    for (std::size_t i = 0; i < total; ++i) {
        if (shape.grouping && i > 0 && (total - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(i < padding ? '0' : d.integer[i - padding]);
    }
}

// Appends the sign, the digits and the mask's literals of one formatted number to out.
void writeFormatted(std::string& out, double value, std::string_view mask, const MaskShape& shape,
                    const Digits& d, int shown, bool showPoint) {
    if (value < 0 && !d.zero) {
        out.push_back('-');
    } else if (shape.showPlus) {
        out.push_back('+');
    }

    bool integerDone = false;
    bool inFraction = false;
    int decimal = 0; // decimal placeholders passed so far
    std::size_t i = shape.showPlus ? 1 : 0;
    for (; i < mask.size(); ++i) {
        char c = mask[i];
        bool literal = false;
        if (c == '\\') {
            if (++i == mask.size()) {
                break;
            }
            c = mask[i];
            literal = true;
        }
        if (!inFraction) {
            if (!literal && (c == '#' || c == '0')) {
                if (!integerDone) {
                    appendInteger(out, d, shape);
                    integerDone = true;
                }
            } else if (!literal && c == '.') {
                if (!integerDone) {
                    appendInteger(out, d, shape);
                    integerDone = true;
                }
                inFraction = true;
                if (showPoint) {
                    out.push_back('.');
                }
            } else if (literal || c != ',') {
                out.push_back(c);
            }
        } else if (!literal && (c == '#' || c == '0')) {
            if (decimal < shown) {
                out.push_back(static_cast<std::size_t>(decimal) < d.fractionLength
                                  ? d.fraction[decimal]
                                  : '0');
            }
            ++decimal;
        } else if (decimal < shown || decimal == shape.decimals) {
            // A literal shows unless it stands between unshown decimals.
            out.push_back(c);
        }
    }
    if (!integerDone) {
        appendInteger(out, d, shape);
    }
}

// Appends a number by a plain mask when scaledRounded covers it: sign, integer digits
// (padded and grouped), point and decimals, built backwards in a small buffer. False leaves
// out unchanged for the general path.
bool appendPlain(std::string& out, double value, const MaskShape& shape) {
    // The sign, 19 digits of the integer part grouped by commas, the point, 17 decimals.
    constexpr int kLongestPlain = 1 + 19 + 6 + 1 + 17;
    if (shape.minIntegerDigits > 19) {
        return false;
    }
    std::uint64_t q = 0;
    if (!scaledRounded(std::fabs(value), shape.decimals, q)) {
        return false;
    }
    const std::uint64_t unit = kPow10[shape.decimals];
    std::uint64_t fraction = q % unit;
    std::uint64_t integer = q / unit;

    char text[kLongestPlain];
    char* const end = text + kLongestPlain;
    char* p = end;
    // Decimals shown: every "0" placeholder, and "#" placeholders up to the last non-zero
    // digit.
    int shown = shape.decimals;
    while (shown > shape.fixedDecimals && fraction % 10 == 0) {
        fraction /= 10;
        --shown;
    }
    p = putDigitsBefore(p, fraction, shown);
    // A bare point with no placeholders after it stands as written; a point whose
    // placeholders all went unshown goes with them.
    if (shape.hasPoint && (shape.decimals == 0 || shown > 0)) {
        *--p = '.';
    }
    if (!shape.grouping) {
        p = putDigitsBefore(p, integer, shape.minIntegerDigits);
    } else {
        // One digit at a time, padding zeros included, with a comma before every third.
        for (int written = 0; integer > 0 || written < shape.minIntegerDigits; ++written) {
            if (written > 0 && written % 3 == 0) {
                *--p = ',';
            }
            *--p = static_cast<char>('0' + integer % 10);
            integer /= 10;
        }
    }
    if (value < 0 && q != 0) {
        *--p = '-';
    } else if (shape.showPlus) {
        *--p = '+';
    }
    out.append(p, static_cast<std::size_t>(end - p));
    return true;
}

void appendFormatted(std::string& out, double value, std::string_view mask,
                     const MaskShape& shape) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Inf" : "Inf";
        return;
    }
    if (shape.plain && appendPlain(out, value, shape)) {
        return;
    }
    const int rounding = std::min(shape.decimals, kMaxDecimals);

    Digits d;
    d.buffer[0] = '0';
    roundedDigits(std::fabs(value), rounding, d);

    // Decimals shown: every "0" placeholder, and "#" placeholders up to the last
    // non-zero digit.
    int shown = shape.fixedDecimals;
    for (int i = static_cast<int>(d.fractionLength); i > shown; --i) {
        if (d.fraction[i - 1] != '0') {
            shown = i;
            break;
        }
    }
    // A bare point with no placeholders after it stands as written; a point whose
    // placeholders all went unshown goes with them.
    const bool showPoint = shape.hasPoint && (shape.decimals == 0 || shown > 0);

    // Sign, every mask character, and an integer part of at most the mask's and the
    // value's digits together, with a comma per three.
    const std::size_t integerDigits = mask.size() + d.integerLength;
    out.reserve(out.size() + 1 + mask.size() + integerDigits + integerDigits / 3);
    writeFormatted(out, value, mask, shape, d, shown, showPoint);
}

} // namespace

std::string Format(double value, std::string_view mask) {
    std::string out;
    appendFormatted(out, value, mask, shapeOf(mask));
    return out;
}

NumberMask::NumberMask(std::string_view mask) : m_text(mask), m_shape(shapeOf(mask)) {}

void AppendFormat(std::string& out, double value, const NumberMask& mask) {
    appendFormatted(out, value, mask.text(), mask.shape());
}

std::string Str(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace plinmark
