#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

native_pkgs=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev libstb-dev python3)
windows_pkgs=(g++-mingw-w64-i686 g++-mingw-w64-i686-posix googletest mingw-w64-i686-dev binutils-mingw-w64-i686 wine wine32:i386 xvfb xdotool x11-utils)

want=("${native_pkgs[@]}")
if [ "${LUMENFOLD_NATIVE_ONLY:-0}" != 1 ]; then
  want+=("${windows_pkgs[@]}")
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
fi

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
echo "setup: all packages present"
