#include "host/Text.h"

#include <cstddef>

namespace host {

namespace {

// The length of the valid UTF-8 character that `text` starts with, or 0 when
// its first byte starts none (a stray continuation byte, an overlong form, a
// surrogate, a code point past U+10FFFF, a cut-off sequence).
size_t CharacterBytes(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    constexpr char Digits[] = "0123456789abcdef";
    out += prefix;
    for (int d = digits - 1; d >= 0; --d) out += Digits[(value >> (4 * d)) & 0xF];
}

// How much of a field a message quotes.
constexpr size_t ExcerptBytes = 40;

// The escaped form of the whole characters (and single bytes that are not
// UTF-8) of `text` that fit in its first `limit` bytes.
std::string EscapedPrefix(std::string_view text, size_t limit) {
    std::string shown;
    // A unit at a time: a whole character, or one byte that is not UTF-8.
    for (size_t at = 0; at < text.size();) {
        const size_t length = CharacterBytes(text.substr(at));
        const size_t unit = length == 0 ? 1 : length;
        if (at + unit > limit) break;
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead == 0) {
            shown += "\\0";
        } else if (lead == '\\') {
            shown += "\\\\";
        } else if (length == 0 || lead < 0x20 || lead == 0x7F) {
            AppendHex(shown, "\\x", lead, 2);
        } else if (lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            AppendHex(shown, "\\u", static_cast<unsigned char>(text[at + 1]), 4);  // U+0080..U+009F
        } else {
            shown.append(text.substr(at, length));
        }
        at += unit;
    }
    return shown;
}

}  // namespace

std::string Escaped(std::string_view text) { return EscapedPrefix(text, text.size()); }

std::string Excerpt(std::string_view field) {
    if (field.size() <= ExcerptBytes) return Escaped(field);
    return EscapedPrefix(field, ExcerptBytes) + "...";
}

}  // namespace host
