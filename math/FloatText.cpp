#include "math/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <locale>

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

NumberFormat NumberFormat::Current() {
    NumberFormat format;
    format.decimalSeparator.assign(1, std::use_facet<std::numpunct<char>>(std::locale()).decimal_point());
    return format;
}

NumberFormat NumberFormat::Invariant() { return NumberFormat(); }

std::string FormatFloat(float v, const NumberFormat& format) {
    return FormatGeneral(static_cast<double>(v), 7, format);
}

std::string FormatDouble(double v, const NumberFormat& format) { return FormatGeneral(v, 15, format); }
