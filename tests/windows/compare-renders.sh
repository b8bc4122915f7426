#!/usr/bin/env bash
# The Windows build, run under wine, renders every score and snapshots the
# editor exactly as the native build does: the files must be byte for byte
# the same. Usage: compare-renders.sh WINDOWS_HOST NATIVE_HOST OUT_DIR SCORE...
# Exits 77 (skipped) when the native host has not been built.
set -euo pipefail
win_host=$1 native_host=$2 out=$3
shift 3
here="$(cd "$(dirname "$0")" && pwd)"
wine_run="$here/../../scripts/wine-run.sh"

if [ ! -x "$native_host" ]; then
  echo "compare-renders: no native host at $native_host (build the native preset first)"
  exit 77
fi
rm -rf "$out" && mkdir -p "$out"

status=0
compare() {  # name, then the host's arguments with @OUT@ for the output file
  local name=$1 ext=$2
  shift 2
  local args=("$@")
  "$native_host" "${args[@]//@OUT@/$out/$name.native.$ext}" >/dev/null
  "$wine_run" "$win_host" "${args[@]//@OUT@/$out/$name.windows.$ext}" >/dev/null
  if cmp -s "$out/$name.native.$ext" "$out/$name.windows.$ext"; then
    echo "same: $name"
  else
    echo "DIFFERENT: $name ($(cmp "$out/$name.native.$ext" "$out/$name.windows.$ext" | head -1))"
    status=1
  fi
}

for score in "$@"; do
  name=$(basename "$score" .score)
  compare "$name" wav render "$score" @OUT@
  compare "$name-block1" wav --block 1 render "$score" @OUT@
done
compare editor png snapshot @OUT@
compare editor-half png snapshot @OUT@ --knob 0.5
compare editor-full png snapshot @OUT@ --knob 1
exit $status
