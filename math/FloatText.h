#pragma once
// The general text form of floats and doubles used by every ToString of the
// math types: the exact decimal value of the binary number rounded to at most
// 7 (float) or 15 (double) significant digits, halves away from zero,
// trailing zeros dropped, exponent form for large and small magnitudes.

#include <string>

// The symbols a number is written with, each as UTF-8 text. Current() takes
// the decimal separator from the program's current locale; everything else
// keeps the defaults.
//
// The current locale is the one the program set by either standard means. A
// C++ global locale that the program installed (std::locale::global with
// anything but the classic locale, including a locale built from custom
// facets) gives its numpunct decimal separator; while the global C++ locale is
// the classic one, the C library's numeric locale (setlocale, LC_NUMERIC, read
// through localeconv()) gives it. When the program set both, the C++ one wins.
// The separator is kept whole, however many bytes its UTF-8 form takes (the
// Pashto U+066B is D9 AB); bytes the C library hands in another charset or
// Windows code page are converted to UTF-8. On Windows the C library is the
// runtime the program links (msvcrt), so setlocale(LC_ALL,
// "German_Germany.1252") gives ",".
struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string positiveSign = "+";
    std::string negativeSign = "-";
    std::string nan = "NaN";
    std::string positiveInfinity = "Infinity";
    std::string negativeInfinity = "-Infinity";

    static NumberFormat Current();    // the current locale's decimal separator, read on every call
    static NumberFormat Invariant();  // the defaults above, whatever the locale
};

// 1.5 -> "1.5", 12345678 -> "1.234568E+07", 0.00001 -> "1E-05", -0 -> "0".
std::string FormatFloat(float v, const NumberFormat& format = NumberFormat::Current());

// The same form with 15 significant digits: 1E+15 and above, or below
// 0.0001, are written with an exponent.
std::string FormatDouble(double v, const NumberFormat& format = NumberFormat::Current());
