#!/usr/bin/env bash
# A short run of the measurement (tools/libm/measure.sh), checked: every
# band and set is reported for every target, the figures that do not depend
# on the samples are what they must be, and the Windows library imports no
# math function.
#
#   smoke.sh OUT_DIR LIBM_REPORT MATH_PROBE [MATH_PROBE.EXE LUMENFOLD.DLL]
#
# Exits 77 (skipped) when the native programs have not been built.
set -euo pipefail
out=$1 report=$2 native=$3 windows=${4:-} dll=${5:-}
here="$(cd "$(dirname "$0")" && pwd)"

for program in "$report" "$native"; do
  if [ ! -x "$program" ]; then
    echo "smoke: no $program (build the native preset first)"
    exit 77
  fi
done
rm -rf "$out" && mkdir -p "$out"
args=(--work "$out/work" --report "$report" --native "$native" --samples 300 --pow-samples 3000)
tags=(native)
if [ -n "$windows" ]; then
  args+=(--windows "$windows" --dll "$dll")
  tags+=(windows)
fi
bash "$here/measure.sh" "${args[@]}" >"$out/report.txt"
cat "$out/report.txt"

status=0
expect() {  # what, then the count a grep -c of the pattern must give
  local what=$1 pattern=$2 want=$3 got
  got=$(grep -cE -- "$pattern" "$out/report.txt" || true)
  if [ "$got" != "$want" ]; then
    echo "smoke: $what: $got lines match /$pattern/, expected $want"
    status=1
  fi
}
for tag in "${tags[@]}"; do
  expect "$tag sin and cos bands" "^$tag +(sin|cos) +.* 300 " 14
  expect "$tag pow sets" "^  $tag +(3000|24001) " 3
done
expect "the reduction constant" "relative error 1\.29e-21$" 1
expect "native float signalling NaN" "^  float  7fa00000 returned: 7fa00000, through Math::Abs: 7fa00000$" 1
expect "native double signalling NaN" \
  "^  double 7ff4000000000000 returned: 7ff4000000000000, through Math::Abs: 7ff4000000000000$" 1
if [ -n "$windows" ]; then
  expect "windows float signalling NaN" "^  float  7fa00000 returned: 7fe00000, through Math::Abs: 7fe00000$" 1
  expect "windows double signalling NaN" \
    "^  double 7ff4000000000000 returned: 7ffc000000000000, through Math::Abs: 7ffc000000000000$" 1
  expect "math imports" "^  math functions imported: none$" 1
  expect "fsin in what the library's and the probe's sin call" "^  [^ ]*sin[^ ]*: .*fsin.* \(called by _sin" 2
fi
exit $status
