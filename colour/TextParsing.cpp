/*
 * Implements the colour text helpers over UTF-8 string views, without allocating: detection of
 * white space at either end, a bounded splitter, trimming and a decimal byte reader. Each detector
 * tests a single ASCII byte first, then the multi-byte sequences in kWideWhiteSpace. Trim and
 * ReadDecimalByte remove whole characters by looping on the detectors until they return 0.
 */
#include "colour/TextParsing.h"

namespace colourtext {

namespace {

// The UTF-8 forms of the white-space characters beyond ASCII.
constexpr std::string_view kWideWhiteSpace[] = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80",
};

// Tab through carriage return covers tab, line feed, vertical tab, form feed and carriage return.
constexpr bool IsAsciiWhiteSpace(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

size_t WhiteSpaceAtStart(std::string_view text) noexcept {
    if (text.empty()) return 0;
    if (IsAsciiWhiteSpace(text.front())) return 1;
    for (const std::string_view w : kWideWhiteSpace) {
        if (text.starts_with(w)) return w.size();
    }
    return 0;
}

size_t WhiteSpaceAtEnd(std::string_view text) noexcept {
    if (text.empty()) return 0;
    // Bytes of multi-byte sequences are at or above 0x80 and never pass the ASCII test, so only a
    // whole sequence is removed.
    if (IsAsciiWhiteSpace(text.back())) return 1;
    for (const std::string_view w : kWideWhiteSpace) {
        if (text.ends_with(w)) return w.size();
    }
    return 0;
}

size_t SplitUpTo(std::string_view text, char separator, std::span<std::string_view> pieces) noexcept {
    size_t start = 0;
    for (size_t count = 0;; ++count) {
        // Reached only after the last slot was filled and another separator was found; with four
        // slots, "1 2 3 4" returns 4, while "1 2 3 4 5" and "1 2 3 4 " both return 5.
        if (count == pieces.size()) return count + 1;  // a separator too many
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            // When the text ends in a separator, start equals the size and this piece is empty.
            pieces[count] = text.substr(start);
            return count + 1;
        }
        pieces[count] = text.substr(start, end - start);
        start = end + 1;
    }
}

std::string_view Trim(std::string_view text) {
    while (const size_t n = WhiteSpaceAtStart(text)) text.remove_prefix(n);
    while (const size_t n = WhiteSpaceAtEnd(text)) text.remove_suffix(n);
    return text;
}

// value is written only when the result is Ok.
ByteText ReadDecimalByte(std::string_view text, uint8_t& value) {
    const auto skipWhiteSpace = [&text] {
        while (const size_t n = WhiteSpaceAtStart(text)) text.remove_prefix(n);
    };
    skipWhiteSpace();
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
        // White space may follow the sign, so "- 0" reads as 0.
        skipWhiteSpace();
    }
    if (text.empty() || !IsDigit(text.front())) return ByteText::Malformed;
    uint32_t v = 0;
    for (; !text.empty() && IsDigit(text.front()); text.remove_prefix(1)) {
        v = v * 10 + static_cast<uint32_t>(text.front() - '0');
        // E.g. "0000255" still reads 255, because leading zeros keep v at 0.
        if (v > 255) v = 256;  // saturate: any longer run stays out of range
    }
    skipWhiteSpace();
    if (!text.empty()) return ByteText::Malformed;
    // "-0" is accepted as 0; any other negative number is out of range rather than malformed.
    if (v > 255 || (negative && v != 0)) return ByteText::OutOfRange;
    value = static_cast<uint8_t>(v);
    return ByteText::Ok;
}

}  // namespace colourtext
