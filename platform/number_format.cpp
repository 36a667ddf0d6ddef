#include "platform/number_format.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace plinmark {
namespace {

// Rounding looks at no more decimals than this; a mask with more shows zeros beyond it.
constexpr int kMaxDecimals = 350;
// Room for the carry digit, the 309 integer digits of the largest double, the point and
// one decimal more than kMaxDecimals.
constexpr std::size_t kDigitBuffer = 1 + 309 + 1 + kMaxDecimals + 1 + 8;

// What one pass over the mask finds out.
struct MaskShape {
    bool showPlus = false;    // a leading "+"
    bool grouping = false;    // a "," before the decimal point
    bool hasPoint = false;    // an unescaped "." is in the mask
    int minIntegerDigits = 1; // the placeholders from the first integer "0" on, at least 1
    int decimals = 0;         // placeholders after the point
    int fixedDecimals = 0;    // one past the last "0" placeholder after the point
};

MaskShape shapeOf(std::string_view mask) {
    MaskShape shape;
    std::size_t i = 0;
    if (!mask.empty() && mask.front() == '+') {
        shape.showPlus = true;
        i = 1;
    }
    int zeroRun = 0; // integer placeholders from the first "0" on
    for (; i < mask.size(); ++i) {
        const char c = mask[i];
        if (c == '\\') {
            ++i; // the next character is shown as it stands
        } else if (!shape.hasPoint) {
            if (c == '0' || (c == '#' && zeroRun > 0)) {
                ++zeroRun;
            } else if (c == '.') {
                shape.hasPoint = true;
            } else if (c == ',') {
                shape.grouping = true;
            }
        } else if (c == '0') {
            ++shape.decimals;
            shape.fixedDecimals = shape.decimals;
        } else if (c == '#') {
            ++shape.decimals;
        }
    }
    shape.minIntegerDigits = std::max(zeroRun, 1);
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

#ifdef __SIZEOF_INT128__
__extension__ using Uint128 = unsigned __int128;

// The digits of magnitude rounded to decimals places, halves away from zero, computed
// exactly in integers: magnitude is m * 2^e, so magnitude * 10^decimals is
// m * 10^decimals / 2^-e. Covers the values a batch formats (below 2^53 with at most 17
// decimals); false leaves the rest to the general path.
bool fastDigits(double magnitude, int decimals, Digits& d) {
    static constexpr std::uint64_t kPow10[] = {1ull,
                                               10ull,
                                               100ull,
                                               1000ull,
                                               10000ull,
                                               100000ull,
                                               1000000ull,
                                               10000000ull,
                                               100000000ull,
                                               1000000000ull,
                                               10000000000ull,
                                               100000000000ull,
                                               1000000000000ull,
                                               10000000000000ull,
                                               100000000000000ull,
                                               1000000000000000ull,
                                               10000000000000000ull,
                                               100000000000000000ull};
    if (decimals > 17) {
        return false;
    }
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) {
        return false; // zero or subnormal
    }
    const std::uint64_t mantissa = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    const int exponent = biased - 1075; // magnitude = mantissa * 2^exponent
    if (exponent >= 0 || exponent < -120) {
        return false;
    }
    const int shift = -exponent;
    const Uint128 scaled = static_cast<Uint128>(mantissa) * kPow10[decimals];
    Uint128 q = scaled >> shift;
    const Uint128 remainder = scaled - (q << shift);
    if (remainder >= (static_cast<Uint128>(1) << (shift - 1))) {
        ++q; // a half or more: away from zero
    }
    if (q >> 63) {
        return false;
    }
    auto v = static_cast<std::uint64_t>(q);
    char reversed[24];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n < decimals + 1) {
        reversed[n++] = '0';
    }
    char* out = d.buffer + 1;
    const int integerLength = n - decimals;
    d.integer = out;
    for (int i = 0; i < integerLength; ++i) {
        *out++ = reversed[n - 1 - i];
    }
    d.integerLength = static_cast<std::size_t>(integerLength);
    *out++ = '.';
    d.fraction = out;
    for (int i = integerLength; i < n; ++i) {
        *out++ = reversed[n - 1 - i];
    }
    d.fractionLength = static_cast<std::size_t>(decimals);
    d.zero = q == 0;
    return true;
}
#else
bool fastDigits(double, int, Digits&) {
    return false;
}
#endif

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

// The text of one number, built on the stack; Format picks it only when the longest text
// the mask and the digits can make fits, and a std::string otherwise.
struct SmallText {
    static constexpr std::size_t kCapacity = 128;
    char data[kCapacity];
    std::size_t size = 0;
    void push_back(char c) { data[size++] = c; }
};

template <class Out> void appendInteger(Out& out, const Digits& d, const MaskShape& shape) {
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

// Writes the sign, the digits and the mask's literals of one formatted number to out.
template <class Out>
void writeFormatted(Out& out, double value, std::string_view mask, const MaskShape& shape,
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

} // namespace

std::string Format(double value, std::string_view mask) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Inf" : "Inf";
    }
    const MaskShape shape = shapeOf(mask);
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
    const std::size_t longest = 1 + mask.size() + integerDigits + integerDigits / 3;
    if (longest <= SmallText::kCapacity) {
        SmallText out;
        writeFormatted(out, value, mask, shape, d, shown, showPoint);
        return std::string(out.data, out.size);
    }
    std::string out;
    out.reserve(longest);
    writeFormatted(out, value, mask, shape, d, shown, showPoint);
    return out;
}

std::string Str(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace plinmark
