#include "platform/number_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>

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

void roundedDigits(double magnitude, int decimals, Digits& d) {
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

    std::string out;
    out.reserve(mask.size() + d.integerLength + d.integerLength / 3 + 2);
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
    return out;
}

std::string Str(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace plinmark
