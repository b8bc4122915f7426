#include "math/CorrectlyRounded.h"

#include <atomic>
#include <cmath>
#include <cstdint>

namespace {

std::atomic<unsigned long long> fallbacks{0};

// A double-double: the unevaluated sum h + l with |l| <= ulp(h) / 2.
struct DD {
    double h;
    double l;
};

// Error-free transformations. They rely on every operation rounding to
// double once (no contraction, no excess precision: the flags of the tree).
inline DD TwoSum(double a, double b) {
    double s = a + b;
    double bb = s - a;
    double e = (a - (s - bb)) + (b - bb);
    return {s, e};
}

inline DD FastTwoSum(double a, double b) {  // |a| >= |b|
    double s = a + b;
    double e = b - (s - a);
    return {s, e};
}

inline void Split(double a, double& hi, double& lo) {
    double c = 134217729.0 * a;  // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
}

inline DD TwoProd(double a, double b) {
    double p = a * b;
    double ah, al, bh, bl;
    Split(a, ah, al);
    Split(b, bh, bl);
    double e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
    return {p, e};
}

inline DD Add(DD a, DD b) {
    DD s = TwoSum(a.h, b.h);
    DD t = TwoSum(a.l, b.l);
    s.l += t.h;
    s = FastTwoSum(s.h, s.l);
    s.l += t.l;
    return FastTwoSum(s.h, s.l);
}

inline DD Add(DD a, double b) {
    DD s = TwoSum(a.h, b);
    s.l += a.l;
    return FastTwoSum(s.h, s.l);
}

inline DD Neg(DD a) { return {-a.h, -a.l}; }

inline DD Mul(DD a, DD b) {
    DD p = TwoProd(a.h, b.h);
    p.l += a.h * b.l + a.l * b.h;
    return FastTwoSum(p.h, p.l);
}

inline DD Mul(DD a, double b) {
    DD p = TwoProd(a.h, b);
    p.l += a.l * b;
    return FastTwoSum(p.h, p.l);
}

inline DD Div(DD a, DD b) {
    double q1 = a.h / b.h;
    DD r = Add(a, Neg(Mul(b, q1)));
    double q2 = r.h / b.h;
    r = Add(r, Neg(Mul(b, q2)));
    double q3 = r.h / b.h;
    return Add(FastTwoSum(q1, q2), q3);
}

#include "math/CorrectlyRoundedTables.inc"

// pi/2 as a double-double.
constexpr DD kHalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
// ln 2 in three parts; the first has 42 significant bits, so its product
// with an exponent of up to 11 bits is exact.
constexpr double kLn2A = 0x1.62e42fefa3800p-1;
constexpr double kLn2B = 0x1.ef35793c76730p-45;
constexpr double kLn2C = 0x1.f97b57a079a19p-103;

// The double nearest to h + l when the exact value lies within err of it and
// that interval holds no rounding boundary; otherwise false.
bool RoundCertain(DD v, double err, double& out) {
    double lo = v.h + (v.l - err);
    double hi = v.h + (v.l + err);
    if (lo != hi) return false;
    out = lo;
    return true;
}

// The integer nearest to v, ties to even, for |v| < 2^51 (faster than
// std::nearbyint, which saves and restores the floating-point environment).
inline double RoundToInt(double v) {
    constexpr double kShift = 0x1.8p52;
    return (v + kShift) - kShift;
}

double Fallback(double value) {
    fallbacks.fetch_add(1, std::memory_order_relaxed);
    return value;
}

// x = k * pi/2 + r with |r| <= pi/4 (about), for finite |x| >= pi/4:
// Payne and Hanek's reduction with the bits of 2/pi, in integers.
DD ReduceHalfPi(double x, int& quadrant) {
    int exp2;
    double m = std::frexp(x, &exp2);  // x = m * 2^exp2, 0.5 <= m < 1
    uint64_t mant = static_cast<uint64_t>(std::ldexp(m, 53));
    int e = exp2 - 53;  // x = mant * 2^e

    // x * 2/pi = sum over j of mant * W[j] * 2^(e - 32 (j + 1)). Words whose
    // products are multiples of 4 do not change the result modulo 4.
    constexpr int kWords = 9;
    int j0 = 0;
    while (e - 32 * (j0 + 1) >= 2) ++j0;

    // Accumulator in 32-bit limbs, little-endian; limb 0 has the weight of
    // the last word's product, 2^(e - 32 (j0 + kWords)).
    uint32_t acc[kWords + 3] = {};
    uint64_t mh = mant >> 32, ml = mant & 0xFFFFFFFFu;
    for (int i = 0; i < kWords; ++i) {
        uint64_t w = kTwoOverPi[j0 + i];
        int at = kWords - 1 - i;
        uint64_t lo = ml * w;
        uint64_t hi = mh * w;
        // add lo at limb at, hi at limb at + 1
        uint64_t carry = 0;
        uint64_t s = static_cast<uint64_t>(acc[at]) + (lo & 0xFFFFFFFFu);
        acc[at] = static_cast<uint32_t>(s);
        carry = s >> 32;
        s = static_cast<uint64_t>(acc[at + 1]) + (lo >> 32) + (hi & 0xFFFFFFFFu) + carry;
        acc[at + 1] = static_cast<uint32_t>(s);
        carry = s >> 32;
        s = static_cast<uint64_t>(acc[at + 2]) + (hi >> 32) + carry;
        acc[at + 2] = static_cast<uint32_t>(s);
        carry = s >> 32;
        for (int t = at + 3; carry != 0 && t < kWords + 3; ++t) {
            s = static_cast<uint64_t>(acc[t]) + carry;
            acc[t] = static_cast<uint32_t>(s);
            carry = s >> 32;
        }
    }

    // The binary point lies `point` bits above the bottom of the accumulator.
    int point = 32 * (j0 + kWords) - e;
    auto bit = [&](int pos) -> uint32_t {  // bit at position pos (0 = lowest)
        if (pos < 0 || pos >= 32 * (kWords + 3)) return 0;
        return (acc[pos / 32] >> (pos % 32)) & 1u;
    };
    auto chunk = [&](int top) -> uint32_t {  // 32 bits with the highest at top
        uint32_t c = 0;
        for (int b = 0; b < 32; ++b) c = (c << 1) | bit(top - b);
        return c;
    };
    quadrant = static_cast<int>(bit(point) | (bit(point + 1) << 1));

    // The fraction in 32-bit chunks below the binary point.
    constexpr int kChunks = 6;
    uint32_t frac[kChunks];
    for (int c = 0; c < kChunks; ++c) frac[c] = chunk(point - 1 - 32 * c);
    bool negative = (frac[0] & 0x80000000u) != 0;
    if (negative) {
        // fraction - 1: the two's complement magnitude, one more quadrant.
        quadrant = (quadrant + 1) & 3;
        uint64_t borrow = 1;
        for (int c = kChunks - 1; c >= 0; --c) {
            uint64_t v = static_cast<uint64_t>(static_cast<uint32_t>(~frac[c])) + borrow;
            frac[c] = static_cast<uint32_t>(v);
            borrow = v >> 32;
        }
    }
    DD f = {0.0, 0.0};
    for (int c = kChunks - 1; c >= 0; --c) f = Add(f, std::ldexp(static_cast<double>(frac[c]), -32 * (c + 1)));
    DD r = Mul(f, kHalfPi);
    return negative ? Neg(r) : r;
}

DD SinPoly(DD r) {
    DD r2 = Mul(r, r);
    constexpr int n = sizeof(kSinCoeff) / sizeof(kSinCoeff[0]);
    DD p = kSinCoeff[n - 1];
    for (int i = n - 2; i >= 0; --i) p = Add(Mul(p, r2), kSinCoeff[i]);
    return Mul(p, r);
}

DD CosPoly(DD r) {
    DD r2 = Mul(r, r);
    constexpr int n = sizeof(kCosCoeff) / sizeof(kCosCoeff[0]);
    DD p = kCosCoeff[n - 1];
    for (int i = n - 2; i >= 0; --i) p = Add(Mul(p, r2), kCosCoeff[i]);
    return p;
}

// log x for finite x > 0.
DD Log(double x) {
    int e;
    double m = std::frexp(x, &e);  // 0.5 <= m < 1
    if (m < 0x1.6a09e667f3bcdp-1) {  // below sqrt(1/2): take m in [sqrt(1/2), sqrt 2)
        m *= 2.0;
        e -= 1;
    }
    // log m = 2 atanh t, t = (m - 1) / (m + 1); m - 1 is exact here.
    DD t = Div(DD{m - 1.0, 0.0}, TwoSum(m, 1.0));
    DD t2 = Mul(t, t);
    constexpr int n = sizeof(kAtanhCoeff) / sizeof(kAtanhCoeff[0]);
    DD p = kAtanhCoeff[n - 1];
    for (int i = n - 2; i >= 0; --i) p = Add(Mul(p, t2), kAtanhCoeff[i]);
    DD logm = Mul(Mul(p, t), 2.0);
    double k = static_cast<double>(e);
    DD eln2 = Add(Add(DD{k * kLn2A, 0.0}, TwoProd(k, kLn2B)), k * kLn2C);
    return Add(eln2, logm);
}

// Sine and cosine of r (|r| <= pi/4 and a little) from the tables: r = a + b
// with a = i/256, |b| <= 1/512, and
//   sin(a + b) = sin a + [cos a * b + cos a * (sin b - b) + sin a * (cos b - 1)],
//   cos(a + b) = cos a + [-sin a * b - sin a * (sin b - b) + cos a * (cos b - 1)],
// the leading product exact, the small rest in double. The relative error
// stays below 2^-67.
DD SinCosFast(DD r, bool cosine) {
    const double fi = RoundToInt(r.h * 256.0);
    const DD b = FastTwoSum(r.h - fi / 256.0, r.l);  // r.h - a is exact
    const double bh = b.h;
    const double b2 = bh * bh;
    const double sinTail =
        bh * b2 * (-0x1.5555555555555p-3 + b2 * (0x1.1111111111111p-7 + b2 * -0x1.a01a01a01a01ap-13)) - 0.5 * b2 * b.l;
    const double cosTail = -(bh * b.l) + b2 * (-0.5 + b2 * (0x1.5555555555555p-5 + b2 * -0x1.6c16c16c16c17p-10));
    const int i = static_cast<int>(fi);
    DD sa = kSinTable[i < 0 ? -i : i];
    const DD ca = kCosTable[i < 0 ? -i : i];
    if (i < 0) sa = Neg(sa);
    if (cosine) {
        const DD p = TwoProd(-sa.h, bh);
        const double rest = p.l - sa.h * b.l - sa.l * bh - sa.h * sinTail + ca.h * cosTail;
        return Add(ca, TwoSum(p.h, rest));
    }
    const DD p = TwoProd(ca.h, bh);
    const double rest = p.l + ca.h * b.l + ca.l * bh + ca.h * sinTail + sa.h * cosTail;
    return Add(sa, TwoSum(p.h, rest));
}

double SinSlow(double x) {
    double ax = std::fabs(x);
    DD v;
    if (ax <= 0.78539816339744828) {
        v = SinPoly(DD{ax, 0.0});
    } else {
        int q;
        DD r = ReduceHalfPi(ax, q);
        v = (q & 1) ? CosPoly(r) : SinPoly(r);
        if (q & 2) v = Neg(v);
    }
    if (x < 0) v = Neg(v);
    double out;
    if (RoundCertain(v, std::fabs(v.h) * 0x1p-95, out)) return out;
    return Fallback(std::sin(x));
}

// exp(z) = v 2^n for |z| < 708, with a relative error below 2^-67 besides
// the error already in z.
DD ExpFast(DD z, int& n) {
    double k = RoundToInt(z.h * 0x1.71547652b82fep+6);  // z * 64 / ln 2
    // k * A is exact and z.h - k * A too; the rest is below 2^-28, so the
    // rounding of its products (2^-81) does not count.
    DD r = Add(Add(z, -(k * kLn2By64A)), -(k * kLn2By64B + k * kLn2By64C));
    double rh = r.h;
    DD sq = TwoProd(rh, rh);
    double tail = rh * r.l + rh * sq.h * (0x1.5555555555555p-3 + rh * (0x1.5555555555555p-5 + rh * (0x1.1111111111111p-7 + rh * (0x1.6c16c16c16c17p-10 + rh * (0x1.a01a01a01a01ap-13 + rh * 0x1.a01a01a01a01ap-16)))));
    DD em1 = Add(r, Add(DD{0.5 * sq.h, 0.5 * sq.l}, tail));
    int ik = static_cast<int>(k);
    int j = ik & 63;
    n = (ik - j) / 64;
    DD t = kExp2Table[j];
    return Add(t, Mul(t, em1));
}

// log x for finite x > 0 from the table of log(1 + i/64); relative error
// below 2^-66.
DD LogFast(double x) {
    int e;
    double m = std::frexp(x, &e);
    if (m < 0x1.6a09e667f3bcdp-1) {
        m *= 2.0;
        e -= 1;
    }
    double fi = RoundToInt((m - 1.0) * 64.0);
    double c = 1.0 + fi / 64.0;
    // log m = log c + 2 atanh t, t = (m - c) / (m + c); m - c is exact.
    const double u = m - c;
    const DD d = TwoSum(m, c);
    const double q = u / d.h;
    const DD qd = TwoProd(q, d.h);
    const DD t = FastTwoSum(q, (((u - qd.h) - qd.l) - q * d.l) / d.h);
    double th = t.h;
    double t2 = th * th;
    double tail = 2.0 * t2 * t.l + 2.0 * th * t2 * (0x1.5555555555555p-2 + t2 * (0x1.999999999999ap-3 + t2 * (0x1.2492492492492p-3 + t2 * 0x1.c71c71c71c71cp-4)));
    DD logm = Add(Add(DD{2.0 * t.h, 2.0 * t.l}, tail), kLogTable[static_cast<int>(fi) + 19]);
    if (e == 0) return logm;
    // e ln 2: e * A is exact, the rest below 2^-34 (its rounding, 2^-87, does
    // not count against |log x| >= ln(2)/2).
    double k = static_cast<double>(e);
    return Add(FastTwoSum(k * kLn2A, k * kLn2B + k * kLn2C), logm);
}

double PowSlow(double x, double y, double ax, double sign) {
    DD z = Mul(Log(ax), y);
    double k = std::nearbyint(z.h * 0x1.71547652b82fep0);  // z / ln 2
    DD r = Add(Add(Add(z, -(k * kLn2A)), Neg(TwoProd(k, kLn2B))), -(k * kLn2C));
    constexpr int n = sizeof(kExpCoeff) / sizeof(kExpCoeff[0]);
    DD p = kExpCoeff[n - 1];
    for (int i = n - 2; i >= 0; --i) p = Add(Mul(p, r), kExpCoeff[i]);
    // The result is normal, so scaling by 2^k is exact once rounded.
    double err = std::fabs(p.h) * (0x1p-93 + std::fabs(z.h) * 0x1p-100);
    double out;
    if (RoundCertain(p, err, out)) return sign * std::ldexp(out, static_cast<int>(k));
    return Fallback(std::pow(x, y));
}

}  // namespace

double CorrectlyRounded::Sin(double x) {
    if (!std::isfinite(x)) return x - x;  // NaN, raising invalid for infinities
    double ax = std::fabs(x);
    if (ax < 0x1p-26) return x;  // sin x rounds to x itself
    DD v;
    if (ax <= 0.78539816339744828) {
        v = SinCosFast(DD{ax, 0.0}, false);
    } else if (ax < 0x1p23) {
        // Cody and Waite's reduction with pi/2 to 140 bits: exact products,
        // an error below 2^-116 absolute. A remainder below 2^-20 leaves too
        // few correct bits relative to it: the slow path reduces exactly.
        double k = RoundToInt(ax * 0x1.45f306dc9c883p-1);  // ax * 2/pi
        DD r = TwoSum(ax - k * kHalfPi1, -(k * kHalfPi2));
        r = Add(r, -(k * kHalfPi3));
        r = Add(r, -(k * kHalfPi4));  // below 2^-65: its rounding error does not count
        if (std::fabs(r.h) < 0x1p-20) return SinSlow(x);
        int q = static_cast<int>(k) & 3;
        v = SinCosFast(r, (q & 1) != 0);
        if (q & 2) v = Neg(v);
    } else {
        return SinSlow(x);
    }
    if (x < 0) v = Neg(v);
    double out;
    if (RoundCertain(v, std::fabs(v.h) * 0x1p-64, out)) return out;
    return SinSlow(x);
}

double CorrectlyRounded::Pow(double x, double y) {
    if (y == 0.0 || x == 1.0) return 1.0;
    if (!std::isfinite(x) || !std::isfinite(y) || x == 0.0) return std::pow(x, y);  // exact special values
    double sign = 1.0;
    double ax = x;
    if (x < 0.0) {
        if (std::nearbyint(y) != y) return std::pow(x, y);  // NaN
        if (std::fabs(y) < 0x1p53 && std::fmod(y, 2.0) != 0.0) sign = -1.0;
        ax = -x;
    }
    // The instrument raises one base to many powers: the logarithm of the
    // last base of this thread is kept.
    thread_local double lastBase = 1.0;
    thread_local DD lastLog = {0.0, 0.0};
    if (ax != lastBase) {
        lastLog = LogFast(ax);
        lastBase = ax;
    }
    DD z = Mul(lastLog, y);
    if (!(std::fabs(z.h) < 708.0)) return Fallback(std::pow(x, y));  // overflow, underflow, subnormal
    int n;
    DD v = ExpFast(z, n);
    // The result is normal, so scaling by 2^n is exact once rounded.
    double err = std::fabs(v.h) * (0x1p-64 + std::fabs(z.h) * 0x1p-63);
    double out;
    if (RoundCertain(v, err, out)) return sign * std::ldexp(out, n);
    return PowSlow(x, y, ax, sign);
}

unsigned long long CorrectlyRounded::FallbackCount() { return fallbacks.load(std::memory_order_relaxed); }
