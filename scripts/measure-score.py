#!/usr/bin/env python3
"""Measures what a score's values do to the sound, and what a score costs in
memory, by rendering small generated scores with lumenfold-host:

  scripts/measure-score.py [HOST]

HOST is the lumenfold-host to run (default: build/native/bin/lumenfold-host;
a Windows host.exe is run through scripts/wine-run.sh, inside
scripts/with-wine.sh). Everything it writes goes into a temporary folder,
removed at the end. It prints:

  - the fundamental's frequency at a few pitches (from the zero crossings of
    one second of the steady tone);
  - the peak sample of one voice at volume 1, with the knob at 0, 0.5 and 1,
    and of two voices at volume 1;
  - how many frames a voice still sounds after its release, after a kill,
    and after both at the same frame, in either order;
  - whether pan changes anything (both channels, every frame);
  - the peak resident memory of the host for scores of 0 to 2,000,000 pitch
    events and of 0 to 1,000,000 voices (each an `on` and a `kill`), and the
    cost per event and per voice.
"""

import math
import os
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RATE = 44100
HEADER_BYTES = 58


def host_command(host):
    if host.lower().endswith(".exe"):
        return [os.path.join(ROOT, "scripts", "wine-run.sh"), host]
    return [host]


class Host:
    def __init__(self, host, folder):
        self.command = host_command(host)
        self.folder = folder
        self.serial = 0

    def path(self, ending):
        self.serial += 1
        return os.path.join(self.folder, "m%d.%s" % (self.serial, ending))

    def run(self, arguments):
        """Runs the host; returns its peak resident memory in bytes, as GNU
        time reports it (a small parent: a child forked from this script
        would start from the script's own peak)."""
        report = self.path("time")
        process = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report] + self.command + arguments,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if process.returncode != 0:
            sys.exit("measure-score: %s failed:\n%s" % (" ".join(arguments),
                                                         process.stderr.decode("utf-8", "replace")))
        with open(report) as f:
            return int(f.read().split()[-1]) * 1024

    def render(self, text):
        """Renders a score; returns its frames as (left, right) lists."""
        score = self.path("score")
        with open(score, "w") as f:
            f.write(text)
        out = self.path("wav")
        self.run(["render", score, out])
        with open(out, "rb") as f:
            data = f.read()[HEADER_BYTES:]
        samples = struct.unpack("<%df" % (len(data) // 4), data)
        return list(samples[0::2]), list(samples[1::2])


def frequency(samples):
    """The frequency of a steady tone: full cycles between the first and the
    last upward zero crossing, each placed by linear interpolation."""
    crossings = []
    for i in range(1, len(samples)):
        a, b = samples[i - 1], samples[i]
        if a < 0.0 <= b:
            crossings.append(i - 1 + a / (a - b))
    cycles = len(crossings) - 1
    return cycles * RATE / (crossings[-1] - crossings[0])


def tone(host):
    print("pitch (cents) -> fundamental (Hz), one voice, 1 s of the steady tone")
    for cents in (-1200, 0, 100, 1200, 2400):
        left, _ = host.render("0 on 1 %d 1 0\n%d end\n" % (cents, 2 * RATE))
        print("  %6d -> %9.3f" % (cents, frequency(left[RATE:])))


def peaks(host):
    print("peak |sample| at volume 1 (1 s after the knob is set)")
    for knob in ("0", "0.5", "1"):
        left, _ = host.render("0 knob %s\n0 on 1 0 1 0\n%d end\n" % (knob, 2 * RATE))
        print("  knob %-3s one voice: %.6f" % (knob, max(abs(s) for s in left[RATE:])))
    left, _ = host.render("0 on 1 0 1 0\n0 on 2 0 1 0\n%d end\n" % (2 * RATE))
    print("  knob 0   two voices of the same pitch: %.6f" % max(abs(s) for s in left[RATE:]))
    left, _ = host.render("0 on 1 0 1 0\n%d end\n" % (2 * RATE))
    half, _ = host.render("0 on 1 0 0.5 0\n%d end\n" % (2 * RATE))
    ratio = max(abs(s) for s in half[RATE:]) / max(abs(s) for s in left[RATE:])
    print("  knob 0   volume 0.5 against volume 1: %.6f" % ratio)


def endings(host):
    start = 1000
    cases = (("release", "release 1"), ("kill", "kill 1"),
             ("kill, then release at the same frame", "kill 1\n%d release 1" % start),
             ("release, then kill at the same frame", "release 1\n%d kill 1" % start))
    for what, events in cases:
        left, _ = host.render("0 on 1 0 1 0\n%d %s\n%d end\n" % (start, events, start + 1000))
        last = max(i for i, s in enumerate(left) if s != 0.0)
        print("after '%s' at frame %d: the voice sounds for %d more frame(s), then exactly 0"
              % (what, start, last + 1 - start))


def pan(host):
    base = "0 on 1 0 1 %s\n0 on 2 700 0.5 %s\n20000 pan 1 %s\n%d end\n"
    centre = host.render(base % (0, 0, 0, RATE))
    same = True
    for values in (("-1", "1", "0.5"), ("1", "-1", "-1"), ("5", "-3", "100")):
        left, right = host.render(base % (values + (RATE,)))
        same = same and left == right == centre[0] == centre[1]
    print("pan: both channels alike and equal to pan 0 for pans -1, 0.5, 1, 5, -3, 100: %s"
          % ("yes" if same else "NO"))


def memory(host):
    """The peak resident memory of renders of two kinds of score, each of a
    growing number of events: value events (`pitch`) of one voice, and
    voices (an `on` with a new tag and a `kill` of it, at the same frame)."""

    def measure(what, unit, counts, write):
        print("peak resident memory of a render by %s in the score" % what)
        points = []
        for count in counts:
            score = host.path("score")
            with open(score, "w") as f:
                write(f, count)
            rss = host.run(["render", score, host.path("wav")])
            points.append((count, rss))
            print("  %8d %s: %6.1f MB" % (count, what, rss / 1e6))
        (c0, r0), (c1, r1) = points[0], points[-1]
        print("  cost per %s: %.1f bytes (from %d to %d)" % (unit, (r1 - r0) / (c1 - c0), c0, c1))

    def pitches(f, events):
        f.write("0 on 1 0 1 0\n")
        # 1000 to a frame, so the render stays short.
        for i in range(events):
            f.write("%d pitch 1 %d\n" % (i // 1000, i % 1200))
        f.write("%d end\n" % (events // 1000 + 1))

    def voices(f, count):
        f.write("0 on 0 0 1 0\n")
        for i in range(1, count + 1):
            frame = i // 1000
            f.write("%d on %d %d 1 0\n%d kill %d\n" % (frame, i, i % 1200, frame, i))
        f.write("%d end\n" % (count // 1000 + 2))

    measure("pitch events", "event", (0, 500000, 1000000, 2000000), pitches)
    measure("voices (an on and a kill each)", "voice, its two events included", (0, 250000, 500000, 1000000),
            voices)


def main():
    host = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "native", "bin", "lumenfold-host")
    with tempfile.TemporaryDirectory(prefix="lumenfold-measure-") as folder:
        h = Host(host, folder)
        print("host: %s" % host)
        tone(h)
        peaks(h)
        endings(h)
        pan(h)
        memory(h)


if __name__ == "__main__":
    main()
