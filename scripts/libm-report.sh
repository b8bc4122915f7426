#!/usr/bin/env bash
# Measures each target's sin, cos and pow against an exact reference (MPFR)
# and prints the figures the README quotes: builds the native and Windows
# programs it needs, runs the Windows one under wine, and prints the errors
# by band of arguments, a signalling NaN returned from a function on each
# target, the imports of lumenfold.dll, the functions that run the x87
# trigonometric instructions, and how long the measurement took.
# The arguments are random with a fixed seed, so runs agree.
#
#   scripts/libm-report.sh [--samples N] [--pow-samples N] [--seed S]
#
# --samples: arguments per band of sin and cos (default 200000);
# --pow-samples: arguments per random set of pow (default 2000000).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset native >/dev/null
cmake --build --preset native --target math_probe libm_report >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows --target math_probe lumenfold >/dev/null

start=$SECONDS
work=$(mktemp -d "${TMPDIR:-/tmp}/libm-report.XXXXXX")
trap 'rm -rf "$work"' EXIT
bash scripts/with-wine.sh bash tools/libm/measure.sh --work "$work" \
  --report build/native/bin/libm_report --native build/native/bin/math_probe \
  --windows build/windows/bin/math_probe.exe --dll build/windows/bin/lumenfold.dll "$@"
echo
echo "measured in $((SECONDS - start)) s on $(nproc) processors"
