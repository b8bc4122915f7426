/*
 * Builds the list of measured cases and the arguments for each one. Cases() names every sin band,
 * then every cos band, then three pow sets. Arguments takes a case together with its position in
 * that list. The position seeds the generator and, for sin and cos, selects the band, so callers
 * must pass the index that Cases() gave the case.
 */
#include "tools/libm/Cases.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>

namespace libm {

namespace {

// A uniform double in [0, 1) from 53 random bits.
double Unit(std::mt19937_64& gen) { return static_cast<double>(gen() >> 11) * 0x1p-53; }

}  // namespace

const char* FunctionName(Function f) { return f == Function::Sin ? "sin" : f == Function::Cos ? "cos" : "pow"; }

// The last band's lo of 0 marks the range from 2^63 to the largest double, which Arguments draws
// by binary exponent rather than uniformly.
const std::vector<Band> Bands = {
    {"1", "1 to 2", 1.0},       {"1e3", "1e3 to 2e3", 1e3},       {"1e6", "1e6 to 2e6", 1e6},
    {"1e8", "1e8 to 2e8", 1e8}, {"1e10", "1e10 to 2e10", 1e10}, {"1e15", "1e15 to 2e15", 1e15},
    {"2p63", "2^63 to max", 0.0},
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (Function f : {Function::Sin, Function::Cos})
        for (const Band& b : Bands) cases.push_back({std::string(FunctionName(f)) + "-" + b.name, f, b.label});
    cases.push_back({"pow-range", Function::Pow, "bases 0 to 1e3, exponents -90 to 90"});
    cases.push_back({"pow-pitch", Function::Pow, "1.05946309436^(pitch/100), random float pitches -12000 to 12000"});
    cases.push_back({"pow-cents", Function::Pow, "1.05946309436^(pitch/100), every whole cent -12000 to 12000"});
    return cases;
}

std::vector<double> Arguments(const Case& c, size_t index, const Settings& s) {
    // Mixing the case index into the seed gives each case its own repeatable stream, independent
    // of the other cases and of the order they are generated in.
    std::seed_seq seq{static_cast<uint32_t>(s.seed), static_cast<uint32_t>(s.seed >> 32), static_cast<uint32_t>(index)};
    std::mt19937_64 gen(seq);
    std::vector<double> args;
    if (c.function != Function::Pow) {
        // Sin cases sit at indices 0 to 6 and cos at 7 to 13, so the index modulo the seven bands
        // gives the same band to both; for example, index 9 is cos over "1e6".
        const Band& band = Bands[index % Bands.size()];
        for (int64_t i = 0; i < s.samples; ++i) {
            if (band.lo == 0.0) {
                // The biased exponent runs from 63+1023 to 1023+1023, with 52 random mantissa
                // bits. Exponent 63 spans 2^63 up to just below 2^64, and 1023 reaches the largest
                // finite double.
                const uint64_t exponent = 63 + gen() % (1023 - 63 + 1);
                args.push_back(std::bit_cast<double>((exponent + 1023) << 52 | (gen() >> 12)));
            } else {
                // lo + lo*Unit can round up to exactly 2*lo, so min keeps the value strictly below
                // twice lo.
                args.push_back(std::min(band.lo + band.lo * Unit(gen), std::nextafter(2.0 * band.lo, 0.0)));
            }
        }
    } else if (c.name == "pow-range") {
        for (int64_t i = 0; i < s.powSamples; ++i) {
            // 1 - Unit lies in (0, 1], so the base is never 0 and can reach 1e3.
            args.push_back(1e3 * (1.0 - Unit(gen)));
            args.push_back(-90.0 + 180.0 * Unit(gen));
        }
    } else if (c.name == "pow-pitch") {
        for (int64_t i = 0; i < s.powSamples; ++i) {
            // The pitch is rounded to float, as the instrument holds it, before PitchExponent
            // divides it.
            const auto cents = static_cast<float>(-PitchRange + 2.0 * PitchRange * Unit(gen));
            args.push_back(PitchBase);
            args.push_back(PitchExponent(cents));
        }
    } else {
        // This set always has 24001 pairs, whatever powSamples says.
        for (int32_t cents = -PitchRange; cents <= PitchRange; ++cents) {
            args.push_back(PitchBase);
            args.push_back(PitchExponent(static_cast<float>(cents)));
        }
    }
    return args;
}

}  // namespace libm
