// Numbers as text: masked formatting and integer text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plinmark {

// Formats value by a mask: "#" optional digit, "0" fixed digit, "." decimal point,
// "," thousands grouping of the integer part, "\" makes the next character literal,
// a leading "+" shows the sign of positive values too.
// Rounds correctly from the double's exact value, halves away from zero.
// Where every integer digit of the mask is "#", an integer part of 0 shows as "0".
// A value that rounds to zero shows no minus sign. NaN gives "NaN", infinities "Inf"/"-Inf".
// "#" decimals drop trailing zeros, and the point goes with them when none is left
// (Format(45, "###.##########") is "45"); a point with no placeholder after it stays
// (Format(5, "00.") is "05."). Integer digits beyond the mask's are all shown.
std::string Format(double value, std::string_view mask);

// A mask read once, for formatting many numbers by it (the columns of a batch).
class NumberMask {
public:
    // What one pass over the mask finds out.
    struct Shape {
        bool showPlus = false;    // a leading "+"
        bool grouping = false;    // a "," before the decimal point
        bool hasPoint = false;    // an unescaped "." is in the mask
        bool plain = false;       // a leading "+" and "#", "0", "," and one "." only
        int minIntegerDigits = 1; // the placeholders from the first integer "0" on, at least 1
        int decimals = 0;         // placeholders after the point
        int fixedDecimals = 0;    // one past the last "0" placeholder after the point
    };

    explicit NumberMask(std::string_view mask);

    const std::string& text() const { return m_text; }
    const Shape& shape() const { return m_shape; }

private:
    std::string m_text;
    Shape m_shape;
};

// Appends Format(value, mask.text()) to out.
void AppendFormat(std::string& out, double value, const NumberMask& mask);

// A 64-bit integer as decimal text.
std::string Str(std::int64_t value);

} // namespace plinmark
