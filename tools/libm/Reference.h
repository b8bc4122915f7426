#pragma once
// The exact reference: MPFR computing each sample at 256 bits and correctly
// rounding it to double and to float, and the distance of a result from it.

#include <mpfr.h>

#include "tools/libm/Cases.h"

namespace libm {

constexpr mpfr_prec_t ExactBits = 256;

// One MPFR number of a fixed precision.
class Real {
public:
    explicit Real(mpfr_prec_t bits) { mpfr_init2(v_, bits); }
    ~Real() { mpfr_clear(v_); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    mpfr_ptr get() { return v_; }
    mpfr_srcptr get() const { return v_; }

private:
    mpfr_t v_;
};

// f(x), or pow(x, y): the value at ExactBits, and correctly rounded to
// double and to float (to nearest, ties to even, subnormals and overflow as
// the formats have them).
struct Exact {
    Real value{ExactBits};
    double nearestDouble = 0;
    float nearestFloat = 0;
};
void ComputeExact(Function f, double x, double y, Exact& e);

// One target's result for one sample, against the exact value.
struct Sample {
    // |computed - exact| divided by the spacing of doubles in the exact
    // value's binade (2^-1074 below the normal range): the error in ulp.
    // Infinite for a NaN or an infinity.
    double ulp = 0;
    double absolute = 0;        // |computed - exact|
    bool nearestDouble = false;  // the correctly rounded double
    bool nearestFloat = false;   // narrowed to float, the correctly rounded float
    bool sameAs = false;         // the same bits as the result compared with
};
Sample Measure(double computed, const Exact& e, double compareWith);

// The relative error of pi rounded to 66 bits, the constant by which the
// x87 fsin and fcos instructions reduce their argument.
double Pi66RelativeError();

}  // namespace libm
