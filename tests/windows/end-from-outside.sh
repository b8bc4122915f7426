#!/usr/bin/env bash
# lumenfold-host.exe under wine, ended from outside while it renders over an
# existing file: SIGTERM, SIGHUP and SIGKILL to its wine process leave the old
# file as it was and nothing else, the temporary file included (marked for
# deletion, it goes as wine closes the handles of the ended process).
# Usage: end-from-outside.sh WINDOWS_HOST OUT_DIR. Exits 77 (skipped), with
# the reason, where wine cannot run the program here.
set -uo pipefail
win_host=$1 out=$2
here="$(cd "$(dirname "$0")" && pwd)"
wine_run="$here/../../scripts/wine-run.sh"

skip() { echo "end-from-outside: skipped: $*"; exit 77; }
command -v wine >/dev/null || skip "no wine"
rm -rf "$out" && mkdir -p "$out" || exit 1
printf '0 on 1 0 1 0\n20000000 end\n' >"$out/long.score"
"$wine_run" "$win_host" --help >/dev/null 2>&1 || skip "wine cannot run $win_host"

# What a folder holds, hidden names too, on one line.
listing() { (cd "$1" && ls -A | tr '\n' ' '); }
expected="long.score out.wav stderr stdout "

status=0
for sig in TERM HUP KILL; do
  rm -f "$out"/.lumenfold-*  # what an earlier run left, if it failed
  printf 'an older file' >"$out/out.wav"
  "$wine_run" "$win_host" render "$out/long.score" "$out/out.wav" >"$out/stdout" 2>"$out/stderr" &
  pid=$!
  # wine-run.sh and wine hand the process on to the program itself: the
  # process started is the one that runs lumenfold-host.exe.
  started=
  for _ in $(seq 1 1200); do
    if ls -A "$out" | grep -q '^\.lumenfold-'; then started=1; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$started" ]; then
    echo "FAILED: SIG$sig: no temporary file appeared ($(listing "$out"))"
    kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    status=1
    continue
  fi
  if ! tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q 'lumenfold-host\.exe'; then
    kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    skip "the process started is not lumenfold-host.exe's wine process here"
  fi
  kill "-$sig" "$pid"
  for _ in $(seq 1 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid"
  ended=$?
  # wineserver closes the ended process's handles as it sees it go.
  left=
  for _ in $(seq 1 100); do
    left=$(listing "$out")
    [ "$left" = "$expected" ] && break
    sleep 0.05
  done
  if [ "$ended" = 0 ]; then
    echo "FAILED: SIG$sig: the render finished before the signal"
    status=1
  elif [ "$left" != "$expected" ] || [ "$(cat "$out/out.wav")" != "an older file" ]; then
    echo "FAILED: SIG$sig (status $ended): the folder holds $left; out.wav $(wc -c <"$out/out.wav") bytes"
    status=1
  else
    echo "ok: SIG$sig (status $ended): the old file and nothing else"
  fi
done
rm -rf "$out"
exit $status
