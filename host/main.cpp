// lumenfold-host: loads a plugin library the way a music host does and drives
// it through the plugin interface only.

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "host/EditorHost.h"
#include "host/Output.h"
#include "host/PluginLibrary.h"
#include "host/Png.h"
#include "host/Render.h"
#include "host/Score.h"
#include "host/Wav.h"

namespace {

constexpr const char* Usage =
    "usage: lumenfold-host [--plugin PATH] [--block N] render SCORE OUT.wav\n"
    "       lumenfold-host [--plugin PATH] snapshot OUT.png [--knob V]\n"
    "\n"
    "  render SCORE OUT.wav   renders the score to a WAV file (32-bit float, stereo, 44100 Hz)\n"
    "  snapshot OUT.png       opens the editor in a window and writes what it shows as a PNG\n"
    "  --knob V               turns the editor's knob to V before the snapshot: the knob holds 0 to 1,\n"
    "                         and a V below 0 turns it to 0, one above 1 to 1 (as a score's knob events do)\n"
    "  --plugin PATH          the plugin library (default: the one beside this program)\n"
    "  --block N              the most frames one render call asks for (1 to 262144, default 512)\n"
    "  --                     ends the options: the words after it are never options\n"
    "\n"
    "The score format and what its values do: README.md, sections 'Score format' and 'What a score's values do'.\n";

// The largest --block: one render call's buffer of stereo floats is then 2 MiB.
constexpr int32_t MaxBlock = 262144;

struct Options {
    std::string plugin;
    int32_t block = 512;
    bool hasKnob = false;
    float knob = 0.0f;
    std::vector<std::string> words;  // the command and its arguments
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Options ParseArguments(int argc, char** argv) {
    Options options;
    options.plugin = host::DefaultPluginPath();
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The first "--" that is no option's value ends the options, as with
        // getopt, wherever it stands: the words after it are the command
        // and its arguments, whatever they start with ("render -- -x.score
        // out.wav").
        if (optionsEnded) {
            options.words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--plugin") {
            options.plugin = value();
        } else if (arg == "--block") {
            const std::string text = value();
            // Read as a score's whole numbers are.
            if (!host::ParseInteger(text, options.block) || options.block < 1 || options.block > MaxBlock)
                throw UsageError("--block takes a whole number from 1 to " + std::to_string(MaxBlock) + ", not '" +
                                 host::Excerpt(text) + "'");
        } else if (arg == "--knob") {
            const std::string text = value();
            // Read as a score's knob event reads its value.
            if (!host::ParseFloat(text, options.knob))
                throw UsageError("--knob takes a finite number, not '" + host::Excerpt(text) + "'");
            options.hasKnob = true;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            std::exit(0);
        } else if (arg.starts_with("--") || (options.words.empty() && arg.starts_with('-'))) {
            // Before the command, every word that starts with '-' is an option.
            throw UsageError("unknown option '" + host::Excerpt(arg) + "'");
        } else {
            options.words.push_back(arg);
        }
    }
    return options;
}

// A command given the wrong number of arguments, told what it takes and what
// it was given: "render takes SCORE and OUT.wav, not 'a', 'b' and 'c'".
UsageError WrongArguments(const Options& options, const std::string& takes) {
    const std::string told = options.words[0] + " takes " + takes;
    const size_t given = options.words.size() - 1;
    if (given == 0) return UsageError(told + " and was given nothing");
    // The first few, then how many more: a glob may give thousands.
    constexpr size_t Shown = 4;
    const size_t shown = given > Shown ? Shown : given;
    std::string list;
    for (size_t i = 1; i <= shown; ++i) {
        if (i > 1) list += i == given ? " and " : ", ";
        list += "'" + host::Excerpt(options.words[i]) + "'";
    }
    if (given > shown) list += " and " + std::to_string(given - shown) + " more";
    return UsageError(told + ", not " + list);
}

// The plugin library named on the command line, checked before it is loaded:
// an empty path names no file, whatever a loader would make of it.
void CheckPluginPath(const std::string& path) {
    if (path.empty()) throw std::runtime_error("cannot load plugin '': the path is empty");
}

int Render(const Options& options) {
    if (options.words.size() != 3) throw WrongArguments(options, "SCORE and OUT.wav");
    if (options.hasKnob) throw UsageError("--knob goes with snapshot; scores turn the knob with knob events");
    const std::string& scorePath = options.words[1];
    const std::string& outPath = options.words[2];
    // The score is never replaced by its own render (named again, or through
    // a link or another hard link).
    if (host::IsSameFile(outPath, scorePath))
        throw std::runtime_error("cannot write '" + host::Escaped(outPath) + "': it is the score being rendered");

    const host::Score score = host::LoadScore(scorePath);
    CheckPluginPath(options.plugin);
    host::PluginLibrary library(options.plugin);
    host::Host hostObject(options.plugin);
    host::Instance plug = host::CreateInstance(library, hostObject, 1);

    host::RenderOptions renderOptions;
    renderOptions.block = options.block;
    // Knob events turn the knob in the editor, opened in a window of the
    // host's own at the first of them.
    std::unique_ptr<host::EditorSession> editor;
    renderOptions.setKnob = [&](TSynthPlug& p, float value) {
        if (!editor) editor = std::make_unique<host::EditorSession>(p);
        if (!editor->SetControl(0, value)) throw std::runtime_error("the plugin's editor has no knob");
    };
    // The frames go to the file as they are rendered; OUT.wav appears only
    // when the last of them is in (the writer removes its temporary file if
    // anything fails on the way).
    host::WavFileWriter wav(outPath, score.frames);
    // The plugin's samples go to the file as they are, NaN and infinity
    // included; the frames that hold one are counted for a warning.
    int64_t position = 0, nonFinite = 0, firstNonFinite = -1;
    host::RenderScore(*plug, score, scorePath, renderOptions, [&](const float* samples, int32_t count) {
        for (int32_t frame = 0; frame < count; ++frame, ++position) {
            if (std::isfinite(samples[2 * frame]) && std::isfinite(samples[2 * frame + 1])) continue;
            if (nonFinite++ == 0) firstNonFinite = position;
        }
        wav.Write(samples, static_cast<size_t>(count));
    });
    editor.reset();  // hidden before the instance goes
    plug.reset();

    wav.Commit();
    // Standard output may be the file itself (/dev/stdout): messages go to
    // standard error.
    std::fprintf(stderr, "rendered %lld frames to %s\n", static_cast<long long>(score.frames),
                 host::Escaped(outPath).c_str());
    if (nonFinite > 0)
        std::fprintf(stderr,
                     "lumenfold-host: warning: %lld of the %lld frames hold a NaN or infinite sample, the first "
                     "at frame %lld\n",
                     static_cast<long long>(nonFinite), static_cast<long long>(score.frames),
                     static_cast<long long>(firstNonFinite));
    return 0;
}

int Snapshot(const Options& options) {
    if (options.words.size() != 2) throw WrongArguments(options, "OUT.png");
    const std::string& outPath = options.words[1];
    // Refused now, if at all, not once the editor has been shown: whole or
    // not at all, pipes and devices written straight into.
    host::OutputFile output(outPath);

    CheckPluginPath(options.plugin);
    host::PluginLibrary library(options.plugin);
    host::Host hostObject(options.plugin);
    host::Instance plug = host::CreateInstance(library, hostObject, 1);

    std::vector<uint32_t> pixels;
    int32_t width = 0, height = 0;
    {
        host::EditorSession editor(*plug);
        if (editor.Open() == nullptr) throw std::runtime_error("the plugin's editor did not open");
        if (options.hasKnob && !editor.SetControl(0, options.knob))
            throw std::runtime_error("the plugin's editor has no knob");
        if (!editor.get_window().Capture(pixels, width, height))
            throw std::runtime_error("cannot read the editor's window");
    }
    plug.reset();

    host::WritePng(output, pixels, width, height);
    std::fprintf(stderr, "wrote the editor (%d x %d) to %s\n", width, height, host::Escaped(outPath).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    host::RemoveTemporaryFilesOnInterrupt();
    try {
        const Options options = ParseArguments(argc, argv);
        if (options.words.empty()) throw UsageError("no command given");
        if (options.words[0] == "render") return Render(options);
        if (options.words[0] == "snapshot") return Snapshot(options);
        throw UsageError("unknown command '" + host::Excerpt(options.words[0]) + "'");
    } catch (const UsageError& e) {
        std::fprintf(stderr, "lumenfold-host: %s\n\n%s", e.what(), Usage);
        return 2;
    } catch (const host::NotTextScore& e) {
        // Most likely the arguments in the wrong order.
        std::fprintf(stderr, "lumenfold-host: %s\n\n%s", e.what(), Usage);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumenfold-host: %s\n", e.what());
        return 1;
    }
}
