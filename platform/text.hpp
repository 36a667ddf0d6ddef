// Text services: case-blind equality, slicing, splitting, characters, line ending.
// Texts are UTF-8 byte strings throughout the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plinmark {

// Whole-text equality that ignores the letter case of ASCII letters ("WISCRS" equals
// "WisCRS"); every other byte, blanks and punctuation included, must match exactly.
bool TextEquals(std::string_view a, std::string_view b);

// The first n characters (UTF-8 code points) of s, or all of s when it is shorter.
std::string Left(std::string_view s, std::size_t n);

// The pieces of s between occurrences of delimiter, numbered from 0.
// "" gives one empty piece; "a,,b" gives "a", "", "b".
std::vector<std::string> Split(std::string_view s, std::string_view delimiter);

// The character of Unicode code point code, UTF-8 encoded (Chr(34) is a double quote).
std::string Chr(std::uint32_t code);

// text between double quotes, as a message names a file or an argument, safe on any
// terminal: a control character (ESC, BEL, CR, ..., DEL, and the C1 controls U+0080 to
// U+009F, which an 8-bit terminal obeys) is shown escaped, as \e, \a, \r or \xHH byte by
// byte, and so is every byte that is not part of well-formed UTF-8; a double quote and a
// backslash are shown as \" and \\, so the shown name reads back as one name. Printable
// UTF-8 stays as it is. An empty text shows as "".
std::string Quoted(std::string_view text);

// The platform's line ending: CR LF on Windows, LF elsewhere.
#ifdef _WIN32
inline constexpr std::string_view EndOfLine = "\r\n";
#else
inline constexpr std::string_view EndOfLine = "\n";
#endif

} // namespace plinmark
