#!/usr/bin/env bash
# Builds lumenfold.dll and lumenfold-host.exe for 32-bit Windows, then, under
# wine, renders the demo score to out/demo.wav and writes the editor as it
# shows in a host window to out/editor.png, and prints where they are.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows --target lumenfold lumenfold-host -j "$(nproc)" >/dev/null
mkdir -p out
bash scripts/with-wine.sh bash -c '
  scripts/wine-run.sh build/windows/bin/lumenfold-host.exe render host/scores/demo.score out/demo.wav
  scripts/wine-run.sh build/windows/bin/lumenfold-host.exe snapshot out/editor.png' 2>&1 | tr -d '\r'
echo
echo "plugin library:  $PWD/build/windows/bin/lumenfold.dll"
echo "demo render:     $PWD/out/demo.wav"
echo "editor snapshot: $PWD/out/editor.png"
