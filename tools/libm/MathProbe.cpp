// The target's C library math as the plugin calls it, on arguments given as
// bit patterns. Built for both targets with the tree's flags, so under wine
// it runs the MinGW-w64 runtime's functions that lumenfold.dll links in, and
// natively glibc's.
//
//   math_probe DIR TAG     for every line "NAME FUNCTION" of DIR/cases.txt
//                          (FUNCTION sin, cos or pow) reads DIR/NAME.in and
//                          writes DIR/NAME.TAG.out: one result a line, the
//                          bits of Math::Sin(x), Math::Cos(x) or
//                          Math::Pow(x, y) in the double forms; and writes
//                          DIR/TAG.about, what the results were computed with
//   math_probe signalling  a signalling NaN through the return of a function
//                          that is not inlined, float and double: the bits
//                          before and after
//
// libm_report writes the arguments and compares the results with an exact
// reference; scripts/libm-report.sh runs the whole measurement.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "math/Math.h"
#include "tools/libm/HexLines.h"

#if defined(__GLIBC__)
#include <gnu/libc-version.h>
#endif

namespace {

std::string Hex(uint64_t bits) {
    std::string text;
    libm::AppendHex(text, bits);
    return text;
}

std::string About() {
    std::string text;
#if defined(__MINGW32__)
    text += "runtime: MinGW-w64 " __MINGW64_VERSION_STR "\n";
#elif defined(__GLIBC__)
    text += std::string("runtime: glibc ") + gnu_get_libc_version() + "\n";
#else
    text += "runtime: unknown\n";
#endif
    text += "compiler: gcc " __VERSION__ "\n";
#if defined(__i386__)
    uint16_t control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    text += "x87 control word: 0x" + Hex(control).substr(12) + "\n";
#endif
    return text;
}

void Compute(const std::string& dir, const std::string& tag) {
    const std::string cases = libm::ReadFile(dir + "/cases.txt");
    std::string_view rest = cases;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const size_t space = line.find(' ');
        if (space == std::string_view::npos) throw std::runtime_error("cases.txt: expected NAME FUNCTION");
        const std::string name(line.substr(0, space));
        const std::string_view function = line.substr(space + 1);
        const int fields = function == "pow" ? 2 : 1;
        if (function != "sin" && function != "cos" && function != "pow")
            throw std::runtime_error("cases.txt: unknown function '" + std::string(function) + "'");

        const std::string inName = dir + "/" + name + ".in";
        const std::vector<uint64_t> args = libm::ParseLines(libm::ReadFile(inName), fields, inName);
        std::string out;
        out.reserve(args.size() / static_cast<size_t>(fields) * 17);
        for (size_t i = 0; i < args.size(); i += static_cast<size_t>(fields)) {
            const double x = std::bit_cast<double>(args[i]);
            double r;
            if (function == "sin")
                r = Math::Sin(x);
            else if (function == "cos")
                r = Math::Cos(x);
            else
                r = Math::Pow(x, std::bit_cast<double>(args[i + 1]));
            libm::AppendHex(out, std::bit_cast<uint64_t>(r));
            out.push_back('\n');
        }
        libm::WriteFile(dir + "/" + name + "." + tag + ".out", out);
    }
    libm::WriteFile(dir + "/" + tag + ".about", About());
}

// Kept out of line whatever the optimiser sees: the value leaves through the
// target's return convention.
[[gnu::noipa]] float ReturnFloat(float v) { return v; }
[[gnu::noipa]] double ReturnDouble(double v) { return v; }

std::string Hex32(uint32_t bits) { return Hex(bits).substr(8); }

void Signalling() {
    const uint32_t f = 0x7FA00000u;
    const uint64_t d = 0x7FF4000000000000u;
    // Math::Abs is compiled in its own unit, so it is a real call too.
    std::printf("float  %s returned: %s, through Math::Abs: %s\n", Hex32(f).c_str(),
                Hex32(std::bit_cast<uint32_t>(ReturnFloat(std::bit_cast<float>(f)))).c_str(),
                Hex32(std::bit_cast<uint32_t>(Math::Abs(std::bit_cast<float>(f)))).c_str());
    std::printf("double %s returned: %s, through Math::Abs: %s\n", Hex(d).c_str(),
                Hex(std::bit_cast<uint64_t>(ReturnDouble(std::bit_cast<double>(d)))).c_str(),
                Hex(std::bit_cast<uint64_t>(Math::Abs(std::bit_cast<double>(d)))).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 2 && std::string_view(argv[1]) == "signalling") {
            Signalling();
            return 0;
        }
        if (argc == 3) {
            Compute(argv[1], argv[2]);
            return 0;
        }
        std::fprintf(stderr, "usage: math_probe DIR TAG | math_probe signalling\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "math_probe: %s\n", e.what());
        return 1;
    }
}
