#include "math/FloatText.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <locale>
#include <typeinfo>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <iconv.h>
#include <langinfo.h>
#endif

namespace {

constexpr uint64_t kTwoTo53 = uint64_t{1} << 53;

// Reads the significant digits and the decimal exponent of the text that
// std::to_chars writes in scientific form ("d.ddde+XX", or "de+XX" for one
// digit). Returns the exponent; `digits` receives the digit characters.
int ReadScientific(const char* first, const char* last, char* digits) {
    int count = 0;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.') digits[count++] = *p;
    }
    ++p;  // 'e'
    const bool negative = *p == '-';
    ++p;  // sign
    int exponent = 0;
    for (; p != last; ++p) exponent = exponent * 10 + (*p - '0');
    return negative ? -exponent : exponent;
}

// Whether d × 10^k is exactly the double `a`. A double is an odd integer of
// at most 53 bits times a power of two, so d × 10^k must reduce to one.
bool IsExactly(uint64_t d, int k, double a) {
    uint64_t odd = d;
    if (k >= 0) {
        for (int i = 0; i < k; ++i) {
            if (odd >= kTwoTo53 / 5) return false;
            odd *= 5;
        }
    } else {
        for (int i = 0; i < -k; ++i) {
            if (odd % 5 != 0) return false;
            odd /= 5;
        }
    }
    if (odd >= kTwoTo53) return false;
    return std::ldexp(static_cast<double>(odd), k) == a;
}

// The significant digits of `a` (finite, > 0) rounded to `precision` digits
// with halves away from zero, and the power of ten of the first digit.
//
// std::to_chars rounds the exact binary value correctly but sends exact
// halves to the even digit. So the value is first written with one digit
// more: a last digit other than 5 decides the rounding by itself (that digit
// is within half a unit of the exact tail); a 5 is a true half only when the
// written digits are the exact value, otherwise the value is written again
// at the wanted precision, where no tie can occur.
int RoundedDigits(double a, int precision, char* digits) {
    char text[48];
    auto written = std::to_chars(text, text + sizeof text, a, std::chars_format::scientific, precision);
    int exponent = ReadScientific(text, written.ptr, digits);

    const char next = digits[precision];
    bool up = next > '5';
    if (next == '5') {
        uint64_t d = 0;
        for (int i = 0; i <= precision; ++i) d = d * 10 + static_cast<uint64_t>(digits[i] - '0');
        if (IsExactly(d, exponent - precision, a)) {
            up = true;
        } else {
            written = std::to_chars(text, text + sizeof text, a, std::chars_format::scientific, precision - 1);
            exponent = ReadScientific(text, written.ptr, digits);
        }
    }
    if (up) {
        int i = precision - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';
            ++exponent;
        }
    }
    return exponent;
}

std::string FormatGeneral(double v, int precision, const NumberFormat& format) {
    if (std::isnan(v)) return format.nan;
    if (std::isinf(v)) return v > 0 ? format.positiveInfinity : format.negativeInfinity;
    if (v == 0) return "0";

    const bool negative = std::signbit(v);
    char digits[24];
    const int exponent = RoundedDigits(std::fabs(v), precision, digits);
    int count = precision;
    while (count > 1 && digits[count - 1] == '0') --count;

    const size_t signSize = negative ? format.negativeSign.size() : 0;
    std::string out;
    if (exponent >= precision || exponent < -4) {
        const std::string& expSign = exponent < 0 ? format.negativeSign : format.positiveSign;
        const int e = exponent < 0 ? -exponent : exponent;
        char expDigits[4];
        int expCount = 0;
        for (int rest = e; rest > 0 || expCount < 2; rest /= 10) expDigits[expCount++] = static_cast<char>('0' + rest % 10);
        out.reserve(signSize + static_cast<size_t>(count) + format.decimalSeparator.size() + 1 +
                    expSign.size() + static_cast<size_t>(expCount));
        if (negative) out += format.negativeSign;
        out += digits[0];
        if (count > 1) {
            out += format.decimalSeparator;
            out.append(digits + 1, static_cast<size_t>(count - 1));
        }
        out += 'E';
        out += expSign;
        while (expCount > 0) out += expDigits[--expCount];
        return out;
    }

    if (exponent >= 0) {
        const int whole = exponent + 1;
        out.reserve(signSize + static_cast<size_t>(whole) + format.decimalSeparator.size() +
                    static_cast<size_t>(count));
        if (negative) out += format.negativeSign;
        for (int i = 0; i < whole; ++i) out += i < count ? digits[i] : '0';
        if (count > whole) {
            out += format.decimalSeparator;
            out.append(digits + whole, static_cast<size_t>(count - whole));
        }
        return out;
    }

    const int zeros = -exponent - 1;
    out.reserve(signSize + 1 + format.decimalSeparator.size() + static_cast<size_t>(zeros + count));
    if (negative) out += format.negativeSign;
    out += '0';
    out += format.decimalSeparator;
    out.append(static_cast<size_t>(zeros), '0');
    out.append(digits, static_cast<size_t>(count));
    return out;
}

}  // namespace

// --- The current locale's decimal separator ------------------------------

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD, for bytes that no charset makes sense of

// Appends the UTF-8 form of code point `c`; false (nothing appended) for a
// surrogate or a value past U+10FFFF.
bool AppendUtf8(uint32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF) return false;
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        return false;
    }
    return true;
}

bool IsAscii(const char* s) {
    for (; *s != '\0'; ++s) {
        if (static_cast<unsigned char>(*s) >= 0x80) return false;
    }
    return true;
}

// The separator of a C++ locale that the program installed as the global one.
//
// A numpunct<char> facet of the program's own (a subclass) gives its char.
// The library's own facet, of exactly that type, holds a named locale's
// separator in one char: libstdc++ keeps the first byte of a longer UTF-8
// form (D9 of U+066B's D9 AB), other versions an ASCII stand-in. The wide
// facet of the locale is built from the same named data and holds it whole,
// so with the library's facet a wide separator beyond ASCII wins (a wide one
// within ASCII is the narrow char itself, or the narrow facet was put in
// alone and says what the program wants).
std::string LocaleSeparator(const std::locale& locale) {
    const std::numpunct<char>& narrow = std::use_facet<std::numpunct<char>>(locale);
    const char c = narrow.decimal_point();
    std::string out;
    if (typeid(narrow) == typeid(std::numpunct<char>)) {
        const wchar_t wide = std::use_facet<std::numpunct<wchar_t>>(locale).decimal_point();
        const uint32_t code = static_cast<uint32_t>(wide);
        if (code >= 0x80 && AppendUtf8(code, out)) return out;
    }
    if (static_cast<unsigned char>(c) < 0x80) return std::string(1, c);
    // One byte beyond ASCII from a facet of the program's own: a character of
    // the locale's narrow charset, widened by the locale's ctype; a byte that
    // charset leaves undefined (the C locale's) is read as Latin-1.
    const uint32_t widened = static_cast<uint32_t>(std::use_facet<std::ctype<wchar_t>>(locale).widen(c));
    if (widened >= 0x80 && AppendUtf8(widened, out)) return out;
    AppendUtf8(static_cast<unsigned char>(c), out);
    return out;
}

#if defined(_WIN32)

// The code page of the C runtime's numeric category: the number after the
// last '.' of its name ("German_Germany.1252"); the ANSI code page otherwise.
UINT NumericCodePage() {
    const char* name = std::setlocale(LC_NUMERIC, nullptr);
    const char* dot = name != nullptr ? std::strrchr(name, '.') : nullptr;
    if (dot != nullptr) {
        UINT page = 0;
        const char* last = dot + std::strlen(dot);
        const auto parsed = std::from_chars(dot + 1, last, page);
        if (parsed.ec == std::errc() && parsed.ptr == last && page != 0) return page;
    }
    return CP_ACP;
}

// Bytes of the C runtime's numeric locale, in its code page, as UTF-8.
std::string NumericBytesToUtf8(const char* bytes) {
    const int length = static_cast<int>(std::strlen(bytes));
    wchar_t wide[16];
    const int wideCount = MultiByteToWideChar(NumericCodePage(), MB_ERR_INVALID_CHARS, bytes, length, wide, 16);
    char utf8[64];
    const int count = wideCount > 0 ? WideCharToMultiByte(CP_UTF8, 0, wide, wideCount, utf8, sizeof utf8, nullptr, nullptr)
                                    : 0;
    return count > 0 ? std::string(utf8, static_cast<size_t>(count)) : std::string(kReplacement);
}

#else

bool IsUtf8(const char* s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p != 0) {
        const unsigned char lead = *p++;
        int more = 0;
        uint32_t code = 0;
        if (lead < 0x80) continue;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        for (int i = 0; i < more; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) return false;  // also stops at the terminating 0
            code = (code << 6) | (*p & 0x3F);
        }
        const uint32_t smallest = more == 1 ? 0x80 : more == 2 ? 0x800 : 0x10000;
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    }
    return true;
}

// Bytes of the C library's numeric locale, in that locale's charset (which
// glibc reports per category), as UTF-8.
std::string NumericBytesToUtf8(const char* bytes) {
#if defined(__GLIBC__)
    const char* charset = nl_langinfo(_NL_NUMERIC_CODESET);
#else
    const char* charset = nl_langinfo(CODESET);
#endif
    if (std::strcmp(charset, "UTF-8") == 0) return IsUtf8(bytes) ? std::string(bytes) : std::string(kReplacement);
    const iconv_t converter = iconv_open("UTF-8", charset);
    if (converter == reinterpret_cast<iconv_t>(-1)) return kReplacement;
    char utf8[64];
    char* in = const_cast<char*>(bytes);
    size_t inLeft = std::strlen(bytes);
    char* out = utf8;
    size_t outLeft = sizeof utf8;
    const size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (converted == static_cast<size_t>(-1) || inLeft != 0) return kReplacement;
    return std::string(utf8, static_cast<size_t>(out - utf8));
}

#endif

// The separator of the C library's numeric locale (setlocale, LC_NUMERIC).
std::string CLibrarySeparator() {
    const char* bytes = std::localeconv()->decimal_point;
    if (IsAscii(bytes)) return bytes;
    return NumericBytesToUtf8(bytes);
}

}  // namespace

NumberFormat NumberFormat::Current() {
    NumberFormat format;
    // The classic locale is the global one until the program installs another;
    // a locale the program installed compares unequal to it (one with custom
    // facets has no name and equals only itself).
    const std::locale global;
    format.decimalSeparator = global == std::locale::classic() ? CLibrarySeparator() : LocaleSeparator(global);
    return format;
}

NumberFormat NumberFormat::Invariant() { return NumberFormat(); }

std::string FormatFloat(float v, const NumberFormat& format) {
    return FormatGeneral(static_cast<double>(v), 7, format);
}

std::string FormatDouble(double v, const NumberFormat& format) { return FormatGeneral(v, 15, format); }
