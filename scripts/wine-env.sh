#!/usr/bin/env bash
# The wine environment of the Windows build: a 32-bit prefix inside the build
# tree, no debug output, no mono or gecko install prompts.
#
#   . scripts/wine-env.sh            sets the environment only
#   scripts/wine-env.sh start        initialises the prefix once and starts a
#                                    persistent wineserver, output detached
#   scripts/wine-env.sh stop         stops that wineserver
_lf_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$_lf_root/build/windows/wineprefix}"
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

lumenfold_wine_start() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine: initialising the prefix $WINEPREFIX"
    DISPLAY= wineboot --init >/dev/null 2>&1 </dev/null
    wineserver -w
  fi
  wineserver -p >/dev/null 2>&1 </dev/null
  # Warm start: the first process loads wine's system libraries once.
  wine cmd /c exit >/dev/null 2>&1 </dev/null || true
}

lumenfold_wine_stop() {
  wineserver -k >/dev/null 2>&1 || true
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  case "${1:-}" in
    start) lumenfold_wine_start ;;
    stop) lumenfold_wine_stop ;;
    *) echo "usage: $0 start|stop" >&2; exit 2 ;;
  esac
fi
