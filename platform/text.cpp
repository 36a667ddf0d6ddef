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

std::string Quoted(std::string_view text) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20U && byte != 0x7FU) {
            out += c;
            continue;
        }
        switch (c) {
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\x1B':
            out += "\\e";
            break;
        default:
            out += "\\x";
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0xFU];
        }
    }
    out += '"';
    return out;
}

} // namespace plinmark
