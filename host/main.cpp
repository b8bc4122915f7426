// lumenfold-host: loads a plugin library the way a music host does and drives
// it through the plugin interface only.

#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "host/PluginLibrary.h"
#include "host/Render.h"
#include "host/Score.h"
#include "host/Wav.h"

namespace {

constexpr const char* Usage =
    "usage: lumenfold-host [--plugin PATH] [--block N] render SCORE OUT.wav\n"
    "\n"
    "  render SCORE OUT.wav   renders the score to a WAV file (32-bit float, stereo, 44100 Hz)\n"
    "  --plugin PATH          the plugin library (default: the one beside this program)\n"
    "  --block N              the most frames one render call asks for (default 512)\n";

struct Options {
    std::string plugin;
    int32_t block = 512;
    std::vector<std::string> words;  // the command and its arguments
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Options ParseArguments(int argc, char** argv) {
    Options options;
    options.plugin = host::DefaultPluginPath();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--plugin") {
            options.plugin = value();
        } else if (arg == "--block") {
            const std::string text = value();
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), options.block);
            if (error != std::errc() || end != text.data() + text.size() || options.block < 1)
                throw UsageError("--block takes a whole number of at least 1, not '" + text + "'");
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            std::exit(0);
        } else if (arg.starts_with("--")) {
            throw UsageError("unknown option " + arg);
        } else {
            options.words.push_back(arg);
        }
    }
    return options;
}

int Render(const Options& options) {
    if (options.words.size() != 3) throw UsageError("render takes SCORE and OUT.wav");
    const std::string& scorePath = options.words[1];
    const std::string& outPath = options.words[2];

    const host::Score score = host::LoadScore(scorePath);
    host::PluginLibrary library(options.plugin);
    host::Host hostObject(options.plugin);
    host::Instance plug = host::CreateInstance(library, hostObject, 1);

    host::RenderOptions renderOptions;
    renderOptions.block = options.block;
    const std::vector<float> frames = host::RenderScore(*plug, score, scorePath, renderOptions);
    plug.reset();

    host::WriteWav(outPath, frames);
    std::printf("rendered %lld frames to %s\n", static_cast<long long>(score.frames), outPath.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = ParseArguments(argc, argv);
        if (options.words.empty()) throw UsageError("no command given");
        if (options.words[0] == "render") return Render(options);
        throw UsageError("unknown command '" + options.words[0] + "'");
    } catch (const UsageError& e) {
        std::fprintf(stderr, "lumenfold-host: %s\n\n%s", e.what(), Usage);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumenfold-host: %s\n", e.what());
        return 1;
    }
}
