#!/usr/bin/env python3
"""Where the render's instructions go, against its floor's (bench/RenderRounds.h).

Runs build/native/bench/render_profile under callgrind (valgrind), once
collecting the render and once its floor, for the steady and the glide load
with 1, 16 and 128 voices, and prints the instructions per note-sample by
function: the C library's sin and pow, the instance's GenerateSound (the
note-sample's arithmetic and its checks), HK_GenerateSound (the loop over the
voices, the virtual call, the float sums and the state checks),
System_UpdateNote (the voice-record refresh), RenderFrames (the frame loop)
and the host's side (its render calls; in the glide, the pitch writes).

Instructions are counted, not time: an instruction of the bookkeeping costs
far less time on average than one of sin or pow.

    scripts/render-profile.py [--build DIR] [--note-samples N]

Needs the native build (cmake --preset native && cmake --build --preset native)
and valgrind (scripts/setup.sh installs it). Takes about 15 seconds.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

LOADS = ("steady", "glide")
VOICES = (1, 16, 128)
WARM_UP_NOTE = "after 64 warm-up frames"

RENDER_ROWS = (
    ("libm", "sin, pow (C library)"),
    ("GenerateSound", "TestPlugin::GenerateSound"),
    ("HK_GenerateSound", "Plugin::HK_GenerateSound"),
    ("System_UpdateNote", "System_UpdateNote"),
    ("RenderFrames", "QVPluginSharp::RenderFrames"),
    ("host", "host: render calls, pitch writes"),
    ("other", "other"),
)
FLOOR_ROWS = (
    ("libm", "sin, pow (C library)"),
    ("floor-sample", "Floor::Run: the note-sample"),
    ("floor-loops", "Floor::Run: loops, pitch steps"),
    ("other", "other"),
)


def category(obj, fn):
    if re.search(r"/libm[.-][^/]*$", obj):
        return "libm"
    for key in ("GenerateSound", "HK_GenerateSound", "System_UpdateNote", "RenderFrames"):
        if re.search(r"(^|::)" + key + r"\(", fn):
            return key
    if "ProfiledRender" in fn or "RenderLoad::Render" in fn:
        return "host"
    if "ProfiledFloor" in fn or "Floor::Run" in fn:
        return "floor"
    return "other"


def self_costs(path):
    """Instructions (Ir) spent in each function itself, by (object, function,
    source file, line): the format written by callgrind with its default
    name and position compression."""
    names = {"ob": {}, "fn": {}, "fl": {}}
    obj = fn = fl = ""
    line_no = 0
    after_calls = False  # the cost line after calls= is the call's inclusive cost
    costs = {}

    def name(kind, rest):
        m = re.match(r"\((\d+)\)\s*(.*)", rest)
        if not m:
            return rest
        if m.group(2):
            names[kind][m.group(1)] = m.group(2)
        return names[kind].get(m.group(1), "")

    with open(path) as f:
        for text in f:
            text = text.rstrip("\n")
            if not text or text.startswith("#"):
                continue
            key, _, rest = text.partition("=")
            if key == "ob":
                obj = name("ob", rest)
            elif key == "fn":
                fn = name("fn", rest)
            elif key in ("fl", "fi", "fe"):
                fl = name("fl", rest)
            elif key == "cob":
                name("ob", rest)
            elif key in ("cfi", "cfl", "jfi"):
                name("fl", rest)
            elif key in ("cfn", "jfn"):
                name("fn", rest)
            elif key == "calls":
                after_calls = True
            elif text[0].isdigit() or text[0] in "+-*":
                fields = text.split()
                position = fields[0]
                if position == "*":
                    pass
                elif position[0] in "+-":
                    line_no += int(position)
                else:
                    line_no = int(position)
                if after_calls:
                    after_calls = False
                    continue
                if len(fields) >= 2:
                    k = (obj, fn, fl, line_no)
                    costs[k] = costs.get(k, 0) + int(fields[1])
    return costs


def arithmetic_lines(header):
    """The lines of bench/RenderRounds.h that hold a floor's arithmetic: the
    bodies of Floor::Sample and of PhaseStep."""
    with open(header) as f:
        lines = f.read().split("\n")
    found = set()
    for opening in ("void Sample(Voice& v) const {", "inline double PhaseStep(float pitch) {"):
        first = next(i for i, text in enumerate(lines) if opening in text)
        indent = len(lines[first]) - len(lines[first].lstrip())
        last = next(i for i in range(first + 1, len(lines)) if lines[i] == " " * indent + "}")
        found.update(range(first + 2, last + 2))  # 1-based: the body and the closing brace
    return found


def profile(program, plugin, load, voices, frames, collect, workdir, floor_lines):
    out = os.path.join(workdir, f"{collect}-{load}-{voices}.out")
    subprocess.run(
        ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", f"--toggle-collect={collect}*",
         program, plugin, load, str(voices), str(frames)],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    sums = {}
    for (obj, fn, fl, line), ir in self_costs(out).items():
        c = category(obj, fn)
        if c == "floor":
            c = "floor-sample" if fl.endswith("bench/RenderRounds.h") and line in floor_lines else "floor-loops"
        sums[c] = sums.get(c, 0) + ir
    return sums


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(root, "build", "native"))
    parser.add_argument("--note-samples", type=int, default=32768)
    args = parser.parse_args()
    program = os.path.join(args.build, "bench", "render_profile")
    plugin = os.path.join(args.build, "bin", "lumenfold.so")
    for path in (program, plugin):
        if not os.path.exists(path):
            sys.exit(f"render-profile: {path} is missing; build the native preset first")

    floor_lines = arithmetic_lines(os.path.join(root, "bench", "RenderRounds.h"))
    columns = [(load, voices) for load in LOADS for voices in VOICES]
    render, floor, samples = {}, {}, {}
    with tempfile.TemporaryDirectory(prefix="render-profile-") as workdir:
        for load, voices in columns:
            frames = max(1, args.note_samples // voices)
            samples[(load, voices)] = frames * voices
            render[(load, voices)] = profile(program, plugin, load, voices, frames, "ProfiledRender", workdir,
                                             floor_lines)
            floor[(load, voices)] = profile(program, plugin, load, voices, frames, "ProfiledFloor", workdir,
                                            floor_lines)

    def per(sums, key, col):
        return sums[col].get(key, 0) / samples[col]

    head = "".join(f"{f'{load}/{voices}':>11}" for load, voices in columns)
    print(f"instructions (callgrind Ir) per note-sample, about {args.note_samples} note-samples "
          f"per column, {WARM_UP_NOTE}")
    print(f"{'':36}{head}")
    for title, sums, rows in (("render", render, RENDER_ROWS), ("floor", floor, FLOOR_ROWS)):
        print(title)
        for key, label in rows:
            if key == "other" and all(per(sums, key, c) == 0 for c in columns):
                continue
            print(f"  {label:34}" + "".join(f"{per(sums, key, c):11.1f}" for c in columns))
        print(f"  {'total':34}" + "".join(f"{sum(sums[c].values()) / samples[c]:11.1f}" for c in columns))

    print("render over floor")
    around = ("HK_GenerateSound", "System_UpdateNote", "RenderFrames", "host", "other")
    rows = (
        ("sin, pow (C library)", lambda c: per(render, "libm", c) - per(floor, "libm", c)),
        ("GenerateSound - the note-sample", lambda c: per(render, "GenerateSound", c) - per(floor, "floor-sample", c)),
        ("around it - loops, pitch steps", lambda c: sum(per(render, k, c) for k in around)
                                                     - per(floor, "floor-loops", c) - per(floor, "other", c)),
        ("total", lambda c: (sum(render[c].values()) - sum(floor[c].values())) / samples[c]),
    )
    for label, f in rows:
        print(f"  {label:34}" + "".join(f"{f(c):11.1f}" for c in columns))
    print(f"  {'render / floor':34}" + "".join(
        f"{sum(render[c].values()) / sum(floor[c].values()):11.3f}" for c in columns))


if __name__ == "__main__":
    main()
