#include "tools/libm/Reference.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace libm {

namespace {

// Computes into `out` at its precision, within the exponent range of a
// format whose smallest subnormal is 2^(emin-1) and whose values stay below
// 2^emax, rounding subnormals as the format does.
template <class F>
void RoundedIn(mpfr_ptr out, mpfr_exp_t emin, mpfr_exp_t emax, const F& f) {
    const mpfr_exp_t oldMin = mpfr_get_emin(), oldMax = mpfr_get_emax();
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    int t = f(out);
    t = mpfr_check_range(out, t, MPFR_RNDN);
    mpfr_subnormalize(out, t, MPFR_RNDN);
    mpfr_set_emin(oldMin);
    mpfr_set_emax(oldMax);
}

}  // namespace

void ComputeExact(Function f, double x, double y, Exact& e) {
    // Set before any exponent range is narrowed: a double is exact in 53 bits.
    Real mx(53), my(53);
    mpfr_set_d(mx.get(), x, MPFR_RNDN);
    mpfr_set_d(my.get(), y, MPFR_RNDN);
    auto call = [&](mpfr_ptr out) {
        if (f == Function::Sin) return mpfr_sin(out, mx.get(), MPFR_RNDN);
        if (f == Function::Cos) return mpfr_cos(out, mx.get(), MPFR_RNDN);
        return mpfr_pow(out, mx.get(), my.get(), MPFR_RNDN);
    };
    call(e.value.get());
    Real d(53), s(24);
    RoundedIn(d.get(), -1073, 1024, call);
    RoundedIn(s.get(), -148, 128, call);
    e.nearestDouble = mpfr_get_d(d.get(), MPFR_RNDN);
    e.nearestFloat = mpfr_get_flt(s.get(), MPFR_RNDN);
}

Sample Measure(double computed, const Exact& e, double compareWith) {
    Sample s;
    s.nearestDouble = std::bit_cast<uint64_t>(computed) == std::bit_cast<uint64_t>(e.nearestDouble);
    s.nearestFloat = std::bit_cast<uint32_t>(static_cast<float>(computed)) == std::bit_cast<uint32_t>(e.nearestFloat);
    s.sameAs = std::bit_cast<uint64_t>(computed) == std::bit_cast<uint64_t>(compareWith);
    if (!std::isfinite(computed)) {
        s.ulp = s.absolute = std::numeric_limits<double>::infinity();
        return s;
    }
    Real diff(ExactBits + 64);
    mpfr_set_d(diff.get(), computed, MPFR_RNDN);
    mpfr_sub(diff.get(), diff.get(), e.value.get(), MPFR_RNDN);
    mpfr_abs(diff.get(), diff.get(), MPFR_RNDN);
    s.absolute = mpfr_get_d(diff.get(), MPFR_RNDN);
    // A nonzero exact value is in [2^(exp-1), 2^exp): doubles there are
    // 2^(exp-1-52) apart, and never closer than the subnormals' 2^-1074.
    const mpfr_exp_t binade =
        mpfr_zero_p(e.value.get()) ? -1022 : std::max<mpfr_exp_t>(mpfr_get_exp(e.value.get()) - 1, -1022);
    mpfr_mul_2si(diff.get(), diff.get(), -(binade - 52), MPFR_RNDN);
    s.ulp = mpfr_get_d(diff.get(), MPFR_RNDN);
    return s;
}

double Pi66RelativeError() {
    Real pi(ExactBits), pi66(66), diff(ExactBits);
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    mpfr_set(pi66.get(), pi.get(), MPFR_RNDN);
    mpfr_sub(diff.get(), pi66.get(), pi.get(), MPFR_RNDN);
    mpfr_div(diff.get(), diff.get(), pi.get(), MPFR_RNDN);
    return std::fabs(mpfr_get_d(diff.get(), MPFR_RNDN));
}

}  // namespace libm
