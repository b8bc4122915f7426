#!/usr/bin/env python3
"""Runs the render timings a few times and prints the range of each figure.

    scripts/render-ratios.py [--runs N] [--only render_timing|render_bench|wine]

Each run of build/native/bin/render_timing, build/native/bench/render_bench
and, under wine, build/windows/bin/render_timing.exe prints a table of the
render's and its floor's cost per note-sample, the ratio and the excess for
each load and voice count (bench/RenderRounds.h). This script runs each
program N times (5 by default), one run after another, and prints for each
row the lowest and highest of each figure over the runs, with the processor
model, the date and the machine's load average before and after.

Needs the native build and, for wine, the Windows build
(cmake --preset windows && cmake --build --preset windows).
"""

import argparse
import datetime
import os
import re
import subprocess
import sys

ROW = re.compile(r"^(steady|glide)\s+(\d+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*$")
FIGURES = ("render ns", "floor ns", "render/floor", "render-floor ns")


def processor():
    fields = {}
    with open("/proc/cpuinfo") as f:
        for line in f:
            key, _, value = line.partition(":")
            key = key.strip()
            if key in ("model name", "cpu family", "model") and key not in fields:
                fields[key] = value.strip()
    return (f"{fields.get('model name', 'unknown')} (family {fields.get('cpu family', '?')}, "
            f"model {fields.get('model', '?')})")


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def table(output):
    rows = {}
    for line in output.splitlines():
        m = ROW.match(line)
        if m:
            rows[(m.group(1), int(m.group(2)))] = [float(m.group(i)) for i in range(3, 7)]
    return rows


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--only", choices=("render_timing", "render_bench", "wine"))
    args = parser.parse_args()

    programs = {
        "render_timing": [os.path.join(root, "build/native/bin/render_timing")],
        "render_bench": [os.path.join(root, "build/native/bench/render_bench")],
        "wine": [os.path.join(root, "scripts/with-wine.sh"), os.path.join(root, "scripts/wine-run.sh"),
                 os.path.join(root, "build/windows/bin/render_timing.exe")],
    }
    names = [args.only] if args.only else list(programs)
    print(f"processor: {processor()}, {os.cpu_count()} logical processors")
    print(f"date: {datetime.datetime.now().astimezone().isoformat(timespec='minutes')}")
    for name in names:
        command = programs[name]
        if not os.path.exists(command[-1]):
            sys.exit(f"render-ratios: {command[-1]} is missing; build it first")
        before = load_average()
        runs = []
        for _ in range(args.runs):
            result = subprocess.run(command, check=True, capture_output=True, text=True)
            rows = table(result.stdout)
            if not rows:
                sys.exit(f"render-ratios: no table in the output of {name}:\n{result.stdout}{result.stderr}")
            runs.append(rows)
        print(f"\n{name}: {args.runs} runs, load average {before} before, {load_average()} after; "
              "lowest-highest over the runs")
        print(f"{'load':7} {'voices':>6} " + " ".join(f"{f:>17}" for f in FIGURES))
        for key in runs[0]:
            cells = []
            for i, figure in enumerate(FIGURES):
                values = [run[key][i] for run in runs if key in run]
                digits = 3 if "/" in figure else 1
                cells.append(f"{min(values):.{digits}f}-{max(values):.{digits}f}")
            print(f"{key[0]:7} {key[1]:>6} " + " ".join(f"{c:>17}" for c in cells))


if __name__ == "__main__":
    main()
