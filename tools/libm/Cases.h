#pragma once
// The arguments libm_report measures: bands of sin and cos arguments and
// sets of pow arguments, random with a fixed seed so a run is repeatable.

#include <cstdint>
#include <string>
#include <vector>

namespace libm {

enum class Function { Sin, Cos, Pow };

const char* FunctionName(Function f);

// sin and cos arguments: random doubles from lo up to twice lo, uniformly;
// lo 0 stands for every double from 2^63 up to the largest, the binary
// exponent uniform from 63 to 1023.
struct Band {
    const char* name;
    const char* label;
    double lo;
};
extern const std::vector<Band> Bands;

// The base of the instrument's pitch: a semitone's frequency ratio.
constexpr double PitchBase = 1.05946309436;
// Pitches in cents on either side of the instrument's 523.25 Hz, ten octaves
// each way: beyond any keyboard and bend a host plays.
constexpr int32_t PitchRange = 12000;

// The exponent a voice's pitch gives: the float pitch divided by 100 in
// float, then widened, as the instrument computes it.
inline double PitchExponent(float cents) { return static_cast<double>(cents / 100.0f); }

struct Case {
    std::string name;  // the files' name
    Function function;
    std::string label;
};

// Every band for sin, then for cos, then the pow sets:
//   pow-range  bases from 0 (excluded) to 1e3, exponents from -90 to 90
//   pow-pitch  PitchBase to the exponent of a random float pitch within
//              PitchRange
//   pow-cents  PitchBase to the exponent of every whole cent within
//              PitchRange
std::vector<Case> Cases();

struct Settings {
    uint64_t seed = 1;
    int64_t samples = 200000;      // per band of sin and cos
    int64_t powSamples = 2000000;  // per random pow set
};

// The arguments of the case at `index` of Cases(): x, or x and y one after
// the other for pow. The same seed always gives the same arguments.
std::vector<double> Arguments(const Case& c, size_t index, const Settings& s);

}  // namespace libm
