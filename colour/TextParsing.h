#pragma once
// Text helpers shared by the colour readers: splitting that keeps empty
// pieces, white-space trimming and reading a decimal byte. Everything uses
// fixed conventions, independent of the locale. Text is UTF-8; white space
// is the Unicode White_Space set (ASCII space, tab and line breaks, U+0085,
// U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace colourtext {

// The length in bytes of the white-space character that `text` begins with,
// or 0 when it begins with anything else.
size_t WhiteSpaceAtStart(std::string_view text) noexcept;

// The length in bytes of the white-space character that `text` ends with, or
// 0 when it ends with anything else.
size_t WhiteSpaceAtEnd(std::string_view text) noexcept;

constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Splits at every `separator`, filling `pieces` from the first; consecutive,
// leading and trailing separators give empty pieces. Returns the number of
// pieces when it is at most pieces.size(), and pieces.size() + 1 when there
// are more: the scan stops at the first separator that would start a piece
// beyond the last slot. So the readers, which only ask whether a text has
// one, four or some other number of pieces, take time linear in the text and
// no memory beyond a few pieces, however many separators it holds.
size_t SplitUpTo(std::string_view text, char separator, std::span<std::string_view> pieces) noexcept;

std::string_view Trim(std::string_view text);

enum class ByteText { Ok, Malformed, OutOfRange };

// Reads white space, an optional "+" or "-", white space, one or more ASCII
// digits and white space, and nothing else. The value must lie in 0..255; a
// minus sign is accepted only before zero.
ByteText ReadDecimalByte(std::string_view text, uint8_t& value);

}  // namespace colourtext
