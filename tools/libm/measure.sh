#!/usr/bin/env bash
# The measurement of scripts/libm-report.sh, from built programs:
#
#   measure.sh --work DIR --report LIBM_REPORT --native MATH_PROBE
#              [--windows MATH_PROBE.EXE --dll LUMENFOLD.DLL]
#              [--samples N] [--pow-samples N] [--seed S]
#
# writes the arguments into DIR, computes them with the native probe and
# (under wine, whose environment the caller has started) the Windows probe,
# prints libm_report's comparison, each probe's signalling NaN returned from
# a function, the imports of the Windows library, and which functions of the
# library and of the Windows probe run the x87 trigonometric instructions.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
wine_run="$here/../../scripts/wine-run.sh"

work= report= native= windows= dll=
prepare=()
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || { echo "measure.sh: $1 needs a value" >&2; exit 2; }
  case "$1" in
    --work) work=$2 ;;
    --report) report=$2 ;;
    --native) native=$2 ;;
    --windows) windows=$2 ;;
    --dll) dll=$2 ;;
    --samples | --pow-samples | --seed) prepare+=("$1" "$2") ;;
    *) echo "measure.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2
done
if [ -z "$work" ] || [ -z "$report" ] || [ -z "$native" ] || [ "${windows:+1}" != "${dll:+1}" ]; then
  echo "measure.sh: needs --work, --report and --native, and --windows with --dll" >&2
  exit 2
fi

mkdir -p "$work"
"$report" prepare "$work" "${prepare[@]}"
tags=(native)
"$native" "$work" native
if [ -n "$windows" ]; then
  "$wine_run" "$windows" "$work" windows
  tags+=(windows)
fi
"$report" compare "$work" "${tags[@]}"

echo
echo "a signalling NaN returned from a function that is not inlined (bits before and after):"
echo "native:"
"$native" signalling | sed 's/^/  /'
if [ -n "$windows" ]; then
  echo "windows:"
  "$wine_run" "$windows" signalling | tr -d '\r' | sed 's/^/  /'
fi

if [ -n "$dll" ]; then
  echo
  echo "imports of $(basename "$dll") (i686-w64-mingw32-objdump -p):"
  i686-w64-mingw32-objdump -p "$dll" | awk '
    /^\tDLL Name: / { dll = $3; order[++n] = dll; next }
    /^\tvma: / { next }
    /^$/ { dll = ""; next }
    dll != "" && NF >= 3 && $1 ~ /^[0-9a-f]+$/ {
      count[dll]++
      if (!((dll, $3) in seen)) { seen[dll, $3] = 1; distinct[dll]++; list[dll] = list[dll] " " $3 }
      if ($3 ~ /^(a?(sin|cos|tan)h?|atan2|exp2?|expm1|log(10|2|1p)?|pow|sqrt|cbrt|hypot|fmod|remainder|floor|ceil|trunc|round|l?l?rint|fabs)[fl]?$/) math = math " " dll ":" $3
    }
    END {
      for (i = 1; i <= n; ++i) {
        d = order[i]
        printf "  %-14s %3d functions (%d names)\n", d, count[d], distinct[d]
      }
      for (i = 1; i <= n; ++i) if (tolower(order[i]) == "msvcrt.dll") print "  from msvcrt.dll:" list[order[i]]
      print "  math functions imported:" (math == "" ? " none" : math)
    }'
  for binary in "$dll" "$windows"; do
    echo
    echo "x87 trigonometry in $(basename "$binary") (i686-w64-mingw32-objdump -d), by function, with the"
    echo "C library's sin and cos that call it:"
    i686-w64-mingw32-objdump -d "$binary" | awk '
      /^[0-9a-f]+ <.*>:$/ { name = substr($2, 2, length($2) - 3); next }
      $NF ~ /^(fsin|fcos|fsincos|fptan|fprem1?)$/ && name != "" {
        if (!(name in seen)) { seen[name] = 1; order[++n] = name }
        used[name] = used[name] " " $NF
      }
      $0 ~ /\tcall +[0-9a-f]+ <[^>]+>$/ && (name == "_sin" || name == "_cos") {
        callee = $NF; gsub(/[<>]/, "", callee)
        callers[callee] = callers[callee] (callers[callee] == "" ? "" : ", ") name
      }
      END {
        if (n == 0) print "  none"
        for (i = 1; i <= n; ++i)
          print "  " order[i] ":" used[order[i]] (order[i] in callers ? " (called by " callers[order[i]] ")" : "")
      }'
  done
fi
