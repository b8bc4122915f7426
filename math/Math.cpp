/*
 * Defines the out-of-line scalar functions. Each float elementary function widens its argument to
 * double, calls the standard double function and narrows the result back. Rounding functions pass
 * their double result to int32_t through ToInt32. Inputs the functions reject throw OverflowError,
 * ArithmeticError or ArgumentOutOfRangeError.
 */
#include "math/Math.h"

#include <cmath>
#include <limits>

#include "math/Convert.h"
#include "math/Errors.h"

namespace {

// Every float elementary function goes through this pair, so a float result is the double result
// rounded once to float.
constexpr float Narrow(double v) { return static_cast<float>(v); }
constexpr double Widen(float v) { return static_cast<double>(v); }

}  // namespace

float Math::Acos(float v) { return Narrow(std::acos(Widen(v))); }
double Math::Acos(double v) { return std::acos(v); }
float Math::Asin(float v) { return Narrow(std::asin(Widen(v))); }
double Math::Asin(double v) { return std::asin(v); }
float Math::Atan(float v) { return Narrow(std::atan(Widen(v))); }
double Math::Atan(double v) { return std::atan(v); }
float Math::Atan2(float y, float x) { return Narrow(std::atan2(Widen(y), Widen(x))); }
double Math::Atan2(double y, double x) { return std::atan2(y, x); }
float Math::Cos(float v) { return Narrow(std::cos(Widen(v))); }
double Math::Cos(double v) { return std::cos(v); }
float Math::Cosh(float v) { return Narrow(std::cosh(Widen(v))); }
double Math::Cosh(double v) { return std::cosh(v); }
float Math::Exp(float v) { return Narrow(std::exp(Widen(v))); }
double Math::Exp(double v) { return std::exp(v); }
float Math::Pow(float x, float y) { return Narrow(std::pow(Widen(x), Widen(y))); }
float Math::Sin(float v) { return Narrow(std::sin(Widen(v))); }
float Math::Sinh(float v) { return Narrow(std::sinh(Widen(v))); }
double Math::Sinh(double v) { return std::sinh(v); }
float Math::Sqrt(float v) { return Narrow(std::sqrt(Widen(v))); }
double Math::Sqrt(double v) { return std::sqrt(v); }
float Math::Tan(float v) { return Narrow(std::tan(Widen(v))); }
double Math::Tan(double v) { return std::tan(v); }
float Math::Tanh(float v) { return Narrow(std::tanh(Widen(v))); }
double Math::Tanh(double v) { return std::tanh(v); }
double Math::Log(double v) { return std::log(v); }
double Math::Log10(double v) { return std::log10(v); }

double Math::Log(double a, double newBase) {
    // log(1) is zero, so the quotient would be plus or minus infinity, or 0/0 when a is 1; NaN is
    // returned for every a instead.
    if (newBase == 1.0) return std::numeric_limits<double>::quiet_NaN();
    const double r = std::log(a) / std::log(newBase);
    // Turns a negative zero into positive zero, e.g. log(1) / log(0.5) is 0 divided by a negative
    // number, which is -0.
    return r == 0.0 ? 0.0 : r;
}

int32_t Math::Abs(int32_t v) {
    // The negation of the minimum value has no int32_t representation, so that single input throws
    // instead of overflowing.
    if (v == std::numeric_limits<int32_t>::min()) throw OverflowError("Value is too small.");
    return v < 0 ? -v : v;
}

int64_t Math::Abs(int64_t v) {
    if (v == std::numeric_limits<int64_t>::min()) throw OverflowError("Value is too small.");
    return v < 0 ? -v : v;
}

// A NaN fails the comparison and is returned unchanged; -0.0 is not below zero, so it also comes
// back as -0.0.
float Math::Abs(float v) { return 0.0f > v ? -v : v; }
double Math::Abs(double v) { return 0.0 > v ? -v : v; }

uint8_t Math::Max(uint8_t a, uint8_t b) { return a > b ? a : b; }
int32_t Math::Max(int32_t a, int32_t b) { return a > b ? a : b; }
uint8_t Math::Min(uint8_t a, uint8_t b) { return a < b ? a : b; }
int32_t Math::Min(int32_t a, int32_t b) { return a < b ? a : b; }

float Math::Max(float a, float b) {
    // The explicit test is needed because comparisons with NaN are false, and the ternary alone
    // would return b whatever a is.
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
    return a > b ? a : b;
}

float Math::Min(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
    // On equal inputs, including 0 and -0, the second argument is returned, the same as in Max.
    return b > a ? a : b;
}

// Max is applied first and Min last, so with min greater than max the result is max.
int32_t Math::Clamp(int32_t val, int32_t min, int32_t max) { return Min(Max(val, min), max); }
// A NaN in the value or in either bound gives NaN, because the float Max and Min return NaN for
// it.
float Math::Clamp(float value, float min, float max) { return Min(Max(value, min), max); }

float Math::Normalize(float value, float min, float max) {
    // Example: value 7 in [2, 12] gives range 10, c 5 and 0.5. With min equal to max, 0/0 gives
    // NaN, which the float Clamp passes on.
    const float range = max - min;
    const float c = Clamp(value - min, 0.0f, range);
    return Clamp(c / range, 0.0f, 1.0f);
}

int32_t Math::Floor(float v) { return Floor(Widen(v)); }
int32_t Math::Floor(double v) { return ToInt32(std::floor(v)); }
int32_t Math::Ceiling(float v) { return Ceiling(Widen(v)); }

int32_t Math::Ceiling(double v) {
    double f = std::floor(v);
    // Any value that is not already integral is raised to the next integer, e.g. -2.5 has floor -3
    // and gives -2.
    if (f != v) f = f + 1.0;  // also taken for NaN
    return ToInt32(f);
}

// std::nearbyint rounds half to even under the default rounding mode.
int32_t Math::Round(float v) { return Round(Widen(v)); }
// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int32_t Math::Round(double v) { return ToInt32(std::nearbyint(v)); }

int32_t Math::Round(double val, int32_t decimals) {
    // The accepted range 0 to 15 matches the sixteen entries of the powers table below.
    if (decimals < 0 || decimals > 15) throw ArgumentOutOfRangeError("Value is too small or too big.");
    if (decimals == 0) return Round(val);
    static constexpr double powers[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    double r = val;
    // A double of magnitude 1e16 or more is already an integer, so scaling is skipped for it, and
    // val * p cannot overflow there.
    if (std::fabs(val) < 1e16) {
        const double p = powers[decimals];
        // Halves go upwards at the chosen place: 1.25 with one decimal gives floor(12.5 + 0.5) /
        // 10 = 1.3, and -1.25 gives floor(-12) / 10 = -1.2.
        r = std::floor(val * p + 0.5) / p;
    }
    return ToInt32(r);
}

// Every int32_t converts exactly to double, so this gives the same sign as the integer.
int32_t Math::Sign(int32_t v) { return Sign(static_cast<double>(v)); }
int32_t Math::Sign(float v) { return Sign(Widen(v)); }

int32_t Math::Sign(double v) {
    // NaN has no sign and throws; -0.0 compares equal to 0.0 and gives 0.
    if (std::isnan(v)) throw ArithmeticError("NAN");
    if (v > 0.0) return 1;
    if (v == 0.0) return 0;
    return -1;
}

// The factors are given as exact float bit patterns, so each is used bit for bit rather than as a
// decimal literal rounded at compile time.
float Math::DegToRad(float v) { return v * std::bit_cast<float>(0x3C8EFA35u); }
float Math::RadToDeg(float v) { return v * std::bit_cast<float>(0x42652EE0u); }

float Math::Snap(float v, float s) {
    // Rounds down to a multiple of s: v 7.3 with s 2 gives q 3.65, Floor 3 and 6; v -1 gives q
    // -0.5, Floor -1 and -2.
    const float q = v / s;
    return static_cast<float>(Floor(q)) * s;
}
