#pragma once
// The files that math_probe and libm_report exchange. Values travel as bit
// patterns, never as decimal text: a double is 16 hexadecimal digits, one
// value or one pair of values ("X Y") a line. Files are read and written in
// binary mode, so the Windows program writes the same bytes as the native one.

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace libm {

inline std::string ReadFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) throw std::runtime_error("cannot open " + path);
    std::string text;
    char buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) throw std::runtime_error("cannot read " + path);
    return text;
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) throw std::runtime_error("cannot create " + path);
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !written) throw std::runtime_error("cannot write " + path);
}

inline void AppendHex(std::string& out, uint64_t bits) {
    static constexpr char Digits[] = "0123456789abcdef";
    for (int shift = 60; shift >= 0; shift -= 4) out.push_back(Digits[(bits >> shift) & 0xF]);
}

// Exactly 16 hexadecimal digits, either case.
inline uint64_t ParseHex(std::string_view field, const std::string& where) {
    if (field.size() != 16) throw std::runtime_error(where + ": not 16 hexadecimal digits: '" + std::string(field) + "'");
    uint64_t bits = 0;
    for (char c : field) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            throw std::runtime_error(where + ": not a hexadecimal digit in '" + std::string(field) + "'");
        bits = bits << 4 | static_cast<uint64_t>(digit);
    }
    return bits;
}

// The lines of a file of bit patterns, each with exactly `fields` values
// separated by one space; the values come back one line after the other.
inline std::vector<uint64_t> ParseLines(std::string_view text, int fields, const std::string& name) {
    std::vector<uint64_t> values;
    size_t line = 0;
    while (!text.empty()) {
        ++line;
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) throw std::runtime_error(name + ": the last line has no end");
        std::string_view rest = text.substr(0, end);
        text.remove_prefix(end + 1);
        const std::string where = name + ":" + std::to_string(line);
        for (int i = 0; i < fields; ++i) {
            const size_t space = rest.find(' ');
            if ((space == std::string_view::npos) != (i == fields - 1))
                throw std::runtime_error(where + ": expected " + std::to_string(fields) + " values");
            values.push_back(ParseHex(rest.substr(0, space), where));
            rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
        }
    }
    return values;
}

}  // namespace libm
