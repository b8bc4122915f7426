#pragma once
// The general text form of floats and doubles used by every ToString of the
// math types: the exact decimal value of the binary number rounded to at most
// 7 (float) or 15 (double) significant digits, halves away from zero,
// trailing zeros dropped, exponent form for large and small magnitudes.

#include <string>

// The symbols a number is written with. Current() takes the decimal separator
// from the global C++ locale; everything else keeps the defaults.
struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string positiveSign = "+";
    std::string negativeSign = "-";
    std::string nan = "NaN";
    std::string positiveInfinity = "Infinity";
    std::string negativeInfinity = "-Infinity";

    static NumberFormat Current();    // decimal separator from std::locale()'s numpunct<char>
    static NumberFormat Invariant();  // the defaults above
};

// 1.5 -> "1.5", 12345678 -> "1.234568E+07", 0.00001 -> "1E-05", -0 -> "0".
std::string FormatFloat(float v, const NumberFormat& format = NumberFormat::Current());

// The same form with 15 significant digits: 1E+15 and above, or below
// 0.0001, are written with an exponent.
std::string FormatDouble(double v, const NumberFormat& format = NumberFormat::Current());
