// How far each target's sin, cos and pow are from the exact result, measured
// with MPFR. Native only; the results come from math_probe, run natively
// (glibc) and under wine (the MinGW-w64 runtime of lumenfold.dll).
//
//   libm_report prepare DIR [--samples N] [--pow-samples N] [--seed S]
//       writes the arguments: DIR/cases.txt and DIR/NAME.in for math_probe,
//       and DIR/settings.txt
//   libm_report compare DIR TAG...
//       reads DIR/NAME.TAG.out and DIR/TAG.about of each TAG (the first is
//       the one the others are compared with bit for bit) and prints the
//       errors
//
// The arguments are random with a fixed seed, so a run is repeatable. Errors
// are in units in the last place (ulp) of the exact result: the distance to
// the exact value divided by the spacing of doubles in its binade (subnormal
// spacing below the normal range).

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include "tools/libm/Cases.h"
#include "tools/libm/HexLines.h"
#include "tools/libm/Reference.h"

namespace {

using namespace libm;

void Prepare(const std::string& dir, const Settings& s) {
    const std::vector<Case> cases = Cases();
    std::string list;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        list += c.name + " " + FunctionName(c.function) + "\n";
        const std::vector<double> args = Arguments(c, i, s);
        const size_t fields = c.function == Function::Pow ? 2 : 1;
        std::string text;
        text.reserve(args.size() * 17);
        for (size_t k = 0; k < args.size(); ++k) {
            libm::AppendHex(text, std::bit_cast<uint64_t>(args[k]));
            // The last field of a line ends with a newline and the others with a space: with two
            // fields, k=0 gets a space and k=1 a newline.
            text.push_back(k % fields == fields - 1 ? '\n' : ' ');
        }
        libm::WriteFile(dir + "/" + c.name + ".in", text);
    }
    libm::WriteFile(dir + "/cases.txt", list);
    // The layout written here must match the sscanf format in ReadSettings, or compare rejects the
    // directory.
    libm::WriteFile(dir + "/settings.txt", "seed " + std::to_string(s.seed) + "\nsamples " + std::to_string(s.samples) +
                                               "\npow-samples " + std::to_string(s.powSamples) + "\n");
}

Settings ReadSettings(const std::string& dir) {
    const std::string text = libm::ReadFile(dir + "/settings.txt");
    unsigned long long seed = 0;
    long long samples = 0, powSamples = 0;
    // Whitespace in the format matches any run of whitespace. A mismatch or a missing field makes
    // sscanf return fewer than 3 conversions, and that throws.
    if (std::sscanf(text.c_str(), "seed %llu\nsamples %lld\npow-samples %lld", &seed, &samples, &powSamples) != 3)
        throw std::runtime_error(dir + "/settings.txt: unreadable");
    return Settings{seed, samples, powSamples};
}

// ---- the errors

struct Target {
    // Names the NAME.TAG.out files and the TAG.about file of one target.
    std::string tag;
    // The whole text of TAG.about, printed line by line by Compare.
    std::string about;
};

// One entry per case. outputs and samples are indexed by target and then by sample, and nearest by
// sample, each with n entries, where n is the number of argument lines.
struct CaseResult {
    std::vector<double> args;                  // x, or x y pairs
    std::vector<std::vector<double>> outputs;  // by target
    std::vector<std::vector<Sample>> samples;  // by target
    std::vector<double> nearest;               // correctly rounded doubles
};

// Every case's samples measured on every core: chunks of samples are handed
// out one by one.
std::vector<CaseResult> MeasureAll(const std::string& dir, const std::vector<Case>& cases,
                                   const std::vector<Target>& targets) {
    // Everything is sized before the threads start, so workers only write into elements that
    // already exist and no vector grows while they run.
    std::vector<CaseResult> results(cases.size());
    struct Chunk {
        size_t c, begin, end;
    };
    std::vector<Chunk> chunks;
    // For example, a sin band of 200000 samples gives 100 chunks; when n is not a multiple of the
    // size, min shortens the last chunk.
    constexpr size_t ChunkSize = 2000;
    for (size_t i = 0; i < cases.size(); ++i) {
        const int fields = cases[i].function == Function::Pow ? 2 : 1;
        const std::string in = dir + "/" + cases[i].name + ".in";
        CaseResult& r = results[i];
        for (uint64_t bits : libm::ParseLines(libm::ReadFile(in), fields, in))
            r.args.push_back(std::bit_cast<double>(bits));
        // n counts argument lines, not values: a pow file of 2000000 pairs holds 4000000 values,
        // and n is 2000000.
        const size_t n = r.args.size() / static_cast<size_t>(fields);
        for (const Target& t : targets) {
            const std::string out = dir + "/" + cases[i].name + "." + t.tag + ".out";
            std::vector<double> values;
            for (uint64_t bits : libm::ParseLines(libm::ReadFile(out), 1, out))
                values.push_back(std::bit_cast<double>(bits));
            // Each target needs exactly one result per argument line, or sample i of the output
            // would not belong to argument line i.
            if (values.size() != n)
                throw std::runtime_error(out + ": " + std::to_string(values.size()) + " results for " +
                                         std::to_string(n) + " arguments");
            r.outputs.push_back(std::move(values));
            r.samples.emplace_back(n);
        }
        r.nearest.resize(n);
        for (size_t b = 0; b < n; b += ChunkSize) chunks.push_back({i, b, std::min(n, b + ChunkSize)});
    }

    // Each thread claims chunk k = next++ until the list runs out. Different chunks cover disjoint
    // sample ranges, so no two threads write the same element.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k; (k = next++) < chunks.size();) {
            const Chunk& ch = chunks[k];
            CaseResult& r = results[ch.c];
            const bool pow = cases[ch.c].function == Function::Pow;
            for (size_t i = ch.begin; i < ch.end; ++i) {
                Exact e;
                if (pow)
                    ComputeExact(Function::Pow, r.args[2 * i], r.args[2 * i + 1], e);
                else
                    ComputeExact(cases[ch.c].function, r.args[i], 0.0, e);
                r.nearest[i] = e.nearestDouble;
                // Target 0's output goes into every Measure call, because the first tag is the one
                // the others are compared with bit for bit.
                for (size_t t = 0; t < targets.size(); ++t) r.samples[t][i] = Measure(r.outputs[t][i], e, r.outputs[0][i]);
            }
            // Frees the caches MPFR keeps in the running thread, once per chunk rather than once
            // per sample.
            mpfr_free_cache();
        }
    };
    // Several threads run only when MPFR was built with thread-local storage. hardware_concurrency
    // may report 0, hence the floor of 1.
    const unsigned threads = mpfr_buildopt_tls_p() ? std::max(1u, std::thread::hardware_concurrency()) : 1u;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    return results;
}

// ---- the report

std::string Hex(double v) {
    std::string s;
    libm::AppendHex(s, std::bit_cast<uint64_t>(v));
    return s;
}

// Three significant digits; %g switches to exponent form for very large or small values.
std::string Fig(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
}

// A count and its share of the whole, never shown as 0% or 100% unless it is.
std::string Count(size_t part, size_t whole) {
    // %.3g would print 99.97 as "100". While part is not whole and the share reads 100 or more,
    // fixed decimals are added instead: 2 decimals turn 99.97 into "99.97".
    const double percent = 100.0 * static_cast<double>(part) / static_cast<double>(whole);
    char share[32];
    std::snprintf(share, sizeof share, "%.3g", percent);
    for (int decimals = 2; decimals < 9 && part != whole && std::strtod(share, nullptr) >= 100.0; ++decimals)
        std::snprintf(share, sizeof share, "%.*f", decimals, percent);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%zu (%s%%)", part, share);
    return buf;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    // For an even count this takes the upper of the two middle values, not their mean; an empty
    // vector gives 0.
    const size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
    return v[mid];
}

// The processor's name, family and model (as /proc/cpuinfo gives them): the
// x87 results of the Windows runtime's functions can depend on them.
std::string Processor() {
#if defined(__x86_64__) || defined(__i386__)
    unsigned regs[12] = {};
    std::string name = "unknown";
    // Leaf 0x80000000 reports the highest extended leaf. The brand string needs leaves 0x80000002
    // to 0x80000004, which fill the 48 bytes of regs.
    if (__get_cpuid(0x80000000u, &regs[0], &regs[1], &regs[2], &regs[3]) && regs[0] >= 0x80000004u) {
        for (unsigned leaf = 0; leaf < 3; ++leaf)
            __get_cpuid(0x80000002u + leaf, &regs[4 * leaf], &regs[4 * leaf + 1], &regs[4 * leaf + 2], &regs[4 * leaf + 3]);
        std::string brand(reinterpret_cast<const char*>(regs), sizeof regs);
        // The brand string is padded with NULs and may start with spaces, so it is cut at the
        // first NUL and the leading spaces are stripped.
        brand = brand.substr(0, brand.find('\0'));
        const size_t first = brand.find_first_not_of(' ');
        if (first != std::string::npos) name = brand.substr(first);
    }
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return name;
    const unsigned baseFamily = (eax >> 8) & 0xF, baseModel = (eax >> 4) & 0xF;
    const unsigned family = baseFamily == 0xF ? baseFamily + ((eax >> 20) & 0xFF) : baseFamily;
    // The extended fields are added only for the base families shown. For example, base family 6,
    // base model 7 and extended model 9 give model 7 + 144 = 151.
    const unsigned model = baseFamily == 0x6 || baseFamily == 0xF ? baseModel + (((eax >> 16) & 0xF) << 4) : baseModel;
    return name + " (family " + std::to_string(family) + ", model " + std::to_string(model) + ")";
#else
    return "unknown";
#endif
}

// One row per target and sin or cos case, with the rows grouped by target.
void PrintTrigonometry(const std::vector<Case>& cases, const std::vector<CaseResult>& results,
                       const std::vector<Target>& targets) {
    std::printf("\nsin and cos, error in ulp of the exact result\n");
    std::printf("  |err|/x: the largest absolute error divided by the argument\n");
    std::printf("  not nearest: results that are not the correctly rounded double\n");
    std::printf("  float: results narrowed to float that are not the correctly rounded float\n");
    std::printf("  worst at: the exact result where the error in ulp is largest\n");
    std::printf("%-8s %-4s %-13s %8s %9s %9s %11s %9s %9s %16s %16s\n", "target", "fn", "arguments", "samples", "max ulp",
                "worst at", "median ulp", "max |err|", "|err|/x", "not nearest", "float");
    for (size_t t = 0; t < targets.size(); ++t) {
        for (size_t i = 0; i < cases.size(); ++i) {
            if (cases[i].function == Function::Pow) continue;
            const CaseResult& r = results[i];
            const std::vector<Sample>& s = r.samples[t];
            double maxAbs = 0, maxRel = 0;
            size_t worst = 0, notNearest = 0, floatWrong = 0;
            std::vector<double> ulps;
            for (size_t k = 0; k < s.size(); ++k) {
                // The strict > keeps the first sample that reaches the largest error.
                if (s[k].ulp > s[worst].ulp) worst = k;
                maxAbs = std::max(maxAbs, s[k].absolute);
                // Every generated sin and cos argument is positive, and there is one argument per
                // sample, so args[k] is sample k's x.
                maxRel = std::max(maxRel, s[k].absolute / r.args[k]);
                notNearest += !s[k].nearestDouble;
                floatWrong += !s[k].nearestFloat;
                ulps.push_back(s[k].ulp);
            }
            std::printf("%-8s %-4s %-13s %8zu %9s %9s %11s %9s %9s %16s %16s\n", targets[t].tag.c_str(),
                        FunctionName(cases[i].function), cases[i].label.c_str(), s.size(), Fig(s[worst].ulp).c_str(),
                        Fig(r.nearest[worst]).c_str(), Fig(Median(ulps)).c_str(), Fig(maxAbs).c_str(), Fig(maxRel).c_str(),
                        Count(notNearest, s.size()).c_str(), Count(floatWrong, s.size()).c_str());
        }
    }
    std::printf("pi rounded to 66 bits (the x87 fsin and fcos reduction constant): relative error %s\n",
                Fig(Pi66RelativeError()).c_str());
}

// Prints one block per pow case: a row per target, followed by that target's worst argument as
// bits and as decimals.
void PrintPow(const std::vector<Case>& cases, const std::vector<CaseResult>& results, const std::vector<Target>& targets) {
    const std::string differ = "differ from " + targets[0].tag;
    std::printf("\npow, error in ulp of the exact result\n");
    std::printf("  not nearest: results that are not the correctly rounded double\n");
    std::printf("  %s: results whose bits are not %s's\n", differ.c_str(), targets[0].tag.c_str());
    for (size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].function != Function::Pow) continue;
        const CaseResult& r = results[i];
        std::printf("%s: %s\n", cases[i].name.c_str(), cases[i].label.c_str());
        std::printf("  %-8s %8s %9s %18s %20s\n", "target", "samples", "max ulp", "not nearest", differ.c_str());
        for (size_t t = 0; t < targets.size(); ++t) {
            const std::vector<Sample>& s = r.samples[t];
            size_t worst = 0, notNearest = 0, differs = 0;
            for (size_t k = 0; k < s.size(); ++k) {
                if (s[k].ulp > s[worst].ulp) worst = k;
                notNearest += !s[k].nearestDouble;
                differs += !s[k].sameAs;
            }
            std::printf("  %-8s %8zu %9s %18s %20s\n", targets[t].tag.c_str(), s.size(), Fig(s[worst].ulp).c_str(),
                        Count(notNearest, s.size()).c_str(), t == 0 ? "-" : Count(differs, s.size()).c_str());
            // Pow arguments are stored as pairs, so sample k's x and y sit at 2k and 2k+1.
            const double x = r.args[2 * worst], y = r.args[2 * worst + 1];
            std::printf("           worst: pow(%s, %s) = %s, nearest %s (pow(%.17g, %.17g) = %.17g)\n", Hex(x).c_str(),
                        Hex(y).c_str(), Hex(r.outputs[t][worst]).c_str(), Hex(r.nearest[worst]).c_str(), x, y,
                        r.outputs[t][worst]);
        }
    }
}

void Compare(const std::string& dir, const std::vector<std::string>& tags) {
    const Settings settings = ReadSettings(dir);
    std::vector<Target> targets;
    // Every tag needs its .about file; a missing one throws before any measuring starts.
    for (const std::string& tag : tags) targets.push_back({tag, libm::ReadFile(dir + "/" + tag + ".about")});
    const std::vector<Case> cases = Cases();
    const std::vector<CaseResult> results = MeasureAll(dir, cases, targets);

    std::printf("seed %llu: %lld arguments per sin and cos band, %lld per random pow set\n",
                static_cast<unsigned long long>(settings.seed), static_cast<long long>(settings.samples),
                static_cast<long long>(settings.powSamples));
    std::printf("processor: %s\n", Processor().c_str());
    std::printf("exact reference: MPFR %s at %d bits, correctly rounded by MPFR to double and float\n",
                mpfr_get_version(), static_cast<int>(ExactBits));
    for (const Target& t : targets) {
        std::printf("%s:\n", t.tag.c_str());
        // A final newline ends the loop without printing an empty line, because b then equals the
        // size.
        for (size_t b = 0, e; b < t.about.size(); b = e + 1) {
            e = t.about.find('\n', b);
            if (e == std::string::npos) e = t.about.size();
            std::printf("  %s\n", t.about.substr(b, e - b).c_str());
        }
    }
    PrintTrigonometry(cases, results, targets);
    PrintPow(cases, results, targets);
}

// Rejects empty text, trailing characters, zero and negative numbers; for example, "10x" and "0"
// both throw.
int64_t PositiveNumber(const char* text, const char* what) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || v <= 0) throw std::runtime_error(std::string("bad ") + what + ": " + text);
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        if (args.size() >= 2 && args[0] == "prepare") {
            Settings s;
            // Options start after DIR at args[2] and come in pairs; an option with no value after
            // it throws.
            for (size_t i = 2; i < args.size(); i += 2) {
                if (i + 1 >= args.size()) throw std::runtime_error(args[i] + " needs a value");
                const char* v = args[i + 1].c_str();
                if (args[i] == "--samples")
                    s.samples = PositiveNumber(v, "--samples");
                else if (args[i] == "--pow-samples")
                    s.powSamples = PositiveNumber(v, "--pow-samples");
                else if (args[i] == "--seed")
                    s.seed = static_cast<uint64_t>(PositiveNumber(v, "--seed"));
                else
                    throw std::runtime_error("unknown option " + args[i]);
            }
            Prepare(args[1], s);
            return 0;
        }
        // Compare needs at least one tag; the first one becomes the reference.
        if (args.size() >= 3 && args[0] == "compare") {
            Compare(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
            return 0;
        }
        std::fprintf(stderr,
                     "usage: libm_report prepare DIR [--samples N] [--pow-samples N] [--seed S]\n"
                     "       libm_report compare DIR TAG...\n");
        // Exit status 2 means the arguments were wrong; 1 means an exception was thrown.
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "libm_report: %s\n", e.what());
        return 1;
    }
}
