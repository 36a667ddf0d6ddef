#include "platform/text.hpp"

namespace plinmark {
namespace {

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A UTF-8 continuation byte (10xxxxxx) never starts a character.
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

} // namespace

bool TextEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string Left(std::string_view s, std::size_t n) {
    // A character starts at the first byte and at every byte that is not a continuation
    // byte, so malformed UTF-8 is cut at byte boundaries without reading past the text.
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i == 0 || !isContinuation(s[i])) {
            if (count == n) {
                return std::string(s.substr(0, i));
            }
            ++count;
        }
    }
    return std::string(s);
}

std::vector<std::string> Split(std::string_view s, std::string_view delimiter) {
    std::vector<std::string> pieces;
    if (delimiter.empty()) {
        pieces.emplace_back(s);
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(delimiter, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(s.substr(start));
            return pieces;
        }
        pieces.emplace_back(s.substr(start, at - start));
        start = at + delimiter.size();
    }
}

std::string Chr(std::uint32_t code) {
    // Surrogates and values beyond U+10FFFF are no characters: they give U+FFFD.
    if ((code >= 0xD800U && code <= 0xDFFFU) || code > 0x10FFFFU) {
        code = 0xFFFDU;
    }
    std::string out;
    if (code < 0x80U) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800U) {
        out.push_back(static_cast<char>(0xC0U | (code >> 6)));
        out.push_back(static_cast<char>(0x80U | (code & 0x3FU)));
    } else if (code < 0x10000U) {
        out.push_back(static_cast<char>(0xE0U | (code >> 12)));
        out.push_back(static_cast<char>(0x80U | ((code >> 6) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | (code & 0x3FU)));
    } else {
        out.push_back(static_cast<char>(0xF0U | (code >> 18)));
        out.push_back(static_cast<char>(0x80U | ((code >> 12) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | ((code >> 6) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | (code & 0x3FU)));
    }
    return out;
}

namespace {

// The length of the well-formed UTF-8 character at the start of text (no overlong form, no
// surrogate, nothing beyond U+10FFFF), or 0 when its first byte starts none.
std::size_t utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80U;  // the second byte's bounds, which rule out overlong forms,
    unsigned char high = 0xBFU; // surrogates and code points past U+10FFFF
    if (lead < 0x80U) {
        return 1;
    } else if (lead >= 0xC2U && lead <= 0xDFU) {
        length = 2;
    } else if (lead >= 0xE0U && lead <= 0xEFU) {
        length = 3;
        low = lead == 0xE0U ? 0xA0U : 0x80U;
        high = lead == 0xEDU ? 0x9FU : 0xBFU;
    } else if (lead >= 0xF0U && lead <= 0xF4U) {
        length = 4;
        low = lead == 0xF0U ? 0x90U : 0x80U;
        high = lead == 0xF4U ? 0x8FU : 0xBFU;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(text[i])) {
            return 0;
        }
    }
    return length;
}

// Whether the character of length bytes at the start of text is a control character: C0,
// DEL or C1 (U+0080 to U+009F, which an 8-bit terminal takes as CSI and the like).
bool isControl(std::string_view text, std::size_t length) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (length == 1) {
        return lead < 0x20U || lead == 0x7FU;
    }
    return length == 2 && lead == 0xC2U && static_cast<unsigned char>(text[1]) <= 0x9FU;
}

// The short escape of a C0 control that has one (\e for ESC), or an empty text.
std::string_view shortEscapeOf(char c) {
    switch (c) {
    case '\a':
        return "\\a";
    case '\b':
        return "\\b";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\x1B':
        return "\\e";
    default:
        return {};
    }
}

void appendHex(std::string& out, unsigned char byte) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xFU];
}

} // namespace

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    while (!text.empty()) {
        const std::size_t length = utf8Length(text);
        if (length != 0 && !isControl(text, length)) {
            if (text[0] == '"' || text[0] == '\\') {
                out += '\\'; // so that the shown name reads back as one name
            }
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        } else if (const std::string_view escape = shortEscapeOf(text[0]); !escape.empty()) {
            out += escape;
            text.remove_prefix(1);
        } else {
            // Byte by byte: a byte that starts no character, or each byte of a control.
            const std::size_t bytes = length != 0 ? length : 1;
            for (std::size_t i = 0; i < bytes; ++i) {
                appendHex(out, static_cast<unsigned char>(text[i]));
            }
            text.remove_prefix(bytes);
        }
    }
    out += '"';
    return out;
}

} // namespace plinmark
