#!/usr/bin/env bash
# Real X input: xdotool presses the editor's knob on the X display that wine
# draws on, drags it upwards and lets go; xdotool_probe.exe (under wine)
# checks that the sound follows the knob. Usage: xdotool-drag.sh PROBE PLUGIN DIR
set -euo pipefail
probe=$1 plugin=$2 dir=$3
here="$(cd "$(dirname "$0")" && pwd)"
wine_run="$here/../../scripts/wine-run.sh"
command -v xdotool >/dev/null || { echo "xdotool-drag: xdotool is not installed"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "xdotool-drag: no X display (run under scripts/with-wine.sh)"; exit 77; }

rm -rf "$dir" && mkdir -p "$dir"
drag=240  # ends 65 pixels above the host window: the editor holds the mouse
"$wine_run" "$probe" "$plugin" "$dir/go" "$drag" >"$dir/out" 2>"$dir/err" &
pid=$!
for _ in $(seq 1 300); do grep -q '^ready' "$dir/out" 2>/dev/null && break; sleep 0.1; done
read -r _ x y < <(grep '^ready' "$dir/out" | tr -d '\r')
[ -n "${x:-}" ] || { echo "xdotool-drag: the probe did not get ready"; cat "$dir/err"; kill "$pid" 2>/dev/null; exit 1; }

# Press on the knob, move up in steps past the top of the window, release.
xdotool mousemove --sync "$x" "$y"
sleep 0.2
xdotool mousedown 1
sleep 0.2
for step in $(seq 20 20 "$drag"); do
  xdotool mousemove --sync "$x" $((y - step))
  sleep 0.05
done
sleep 0.2
xdotool mouseup 1
sleep 0.3
touch "$dir/go"
status=0
wait "$pid" || status=$?
tr -d '\r' <"$dir/out"
tr -d '\r' <"$dir/err" >&2
exit $status
