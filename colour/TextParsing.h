#pragma once
// Text helpers shared by the colour readers: splitting that keeps empty
// pieces, white-space trimming and reading a decimal byte. Everything uses
// fixed conventions, independent of the locale.

#include <cstdint>
#include <string_view>
#include <vector>

namespace colourtext {

// ASCII space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool IsWhiteSpace(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Splits at every `separator`; consecutive, leading and trailing separators
// give empty pieces.
std::vector<std::string_view> Split(std::string_view text, char separator);

std::string_view Trim(std::string_view text);

enum class ByteText { Ok, Malformed, OutOfRange };

// Reads white space, an optional "+" or "-", white space, one or more ASCII
// digits and white space, and nothing else. The value must lie in 0..255; a
// minus sign is accepted only before zero.
ByteText ReadDecimalByte(std::string_view text, uint8_t& value);

}  // namespace colourtext
