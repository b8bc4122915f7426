#pragma once
// Correctly rounded sine and power in double precision, computed the same way
// on every target.
//
// The C libraries of the two targets (glibc natively, MinGW-w64's runtime on
// 32-bit Windows) give results that differ in the last bit for a share of
// arguments, and neither is correctly rounded everywhere; the instrument's
// sound depends on Sin and Pow, so both targets call these instead and render
// the same bits.
//
// Each result is first computed in double-double arithmetic (about 100
// significant bits) with an error bound; when the bound shows which double is
// nearest, that double is returned, which is the correctly rounded result.
// Only when the exact value lies within the bound of a point halfway between
// two doubles (an event of probability near 2^-40 per call, never met by the
// tests) does the function fall back to the C library's result.

class CorrectlyRounded final {
public:
    CorrectlyRounded() = delete;

    static double Sin(double x);
    static double Pow(double x, double y);

    // How many calls in this process have fallen back to the C library (an
    // ambiguous rounding or an argument outside the double-double range).
    static unsigned long long FallbackCount();
};
