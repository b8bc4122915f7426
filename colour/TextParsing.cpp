#include "colour/TextParsing.h"

namespace colourtext {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view Trim(std::string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsWhiteSpace(text[first])) ++first;
    while (last > first && IsWhiteSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

ByteText ReadDecimalByte(std::string_view text, uint8_t& value) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && IsWhiteSpace(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
        while (i < n && IsWhiteSpace(text[i])) ++i;
    }
    if (i == n || !IsDigit(text[i])) return ByteText::Malformed;
    uint32_t v = 0;
    for (; i < n && IsDigit(text[i]); ++i) {
        v = v * 10 + static_cast<uint32_t>(text[i] - '0');
        if (v > 255) v = 256;  // saturate: any longer run stays out of range
    }
    while (i < n && IsWhiteSpace(text[i])) ++i;
    if (i != n) return ByteText::Malformed;
    if (v > 255 || (negative && v != 0)) return ByteText::OutOfRange;
    value = static_cast<uint8_t>(v);
    return ByteText::Ok;
}

}  // namespace colourtext
