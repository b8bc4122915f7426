#pragma once
// What counts as a packed colour value (0xRRGGBBAA) rather than a number.

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace packedvalue {

// An unsigned integer of a packed value's width: uint32_t, char32_t, and
// unsigned long, which is 32 bits wide on Windows and is taken on every
// target so that a form compiles the same everywhere.
template <class T>
concept UnsignedOfPackedWidth =
    std::unsigned_integral<T> && (sizeof(T) == sizeof(uint32_t) || std::same_as<T, unsigned long>);

// Such an integer, or an enumeration over one.
template <class T>
concept PackedWidth =
    UnsignedOfPackedWidth<T> || (std::is_enum_v<T> && UnsignedOfPackedWidth<std::underlying_type_t<T>>);

}  // namespace packedvalue
