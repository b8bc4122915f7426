#!/usr/bin/env bash
# Installs what is missing, builds every target and runs every suite: the
# native build, the native build under the sanitizers and the 32-bit Windows
# build under wine. LUMENFOLD_NATIVE_ONLY=1 skips the Windows build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

presets=(native sanitize)
if [ "${LUMENFOLD_NATIVE_ONLY:-0}" != 1 ]; then
  presets+=(windows)
fi

jobs=$(nproc)
for preset in "${presets[@]}"; do
  echo "== $preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

for preset in native sanitize; do
  echo "== $preset: test"
  ctest --preset "$preset"
done

if [ "${LUMENFOLD_NATIVE_ONLY:-0}" != 1 ]; then
  echo "== windows: test (under wine)"
  bash scripts/with-wine.sh ctest --preset windows
fi
