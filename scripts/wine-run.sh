#!/usr/bin/env bash
# Runs a Windows program under wine in the build tree's wine prefix, quietly.
# scripts/wine-env.sh start has prepared the prefix and started a persistent
# wineserver; without it wine starts (slowly) on its own.
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=wine-env.sh
. "$here/wine-env.sh"
exec wine "$@"
