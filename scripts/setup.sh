#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need,
# and generates the system locales the tests set by name. Safe to run again:
# packages and locales already present are left as they are.
set -euo pipefail

native_pkgs=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev libstb-dev libmpfr-dev python3 locales time valgrind)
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

# The float text tests set these locales with setlocale and std::locale: a
# comma, and the two-byte U+066B of Pashto. Listed in /etc/locale.gen too, so
# a later locale-gen (the locales package's upgrade runs one) keeps them.
test_locales=(de_DE.UTF-8 ps_AF.UTF-8)
installed_locales=$(locale -a 2>/dev/null || true)
for name in "${test_locales[@]}"; do
  line="$name UTF-8"
  if ! grep -qxF "$line" /etc/locale.gen 2>/dev/null; then
    if grep -qxF "# $line" /etc/locale.gen 2>/dev/null; then
      sed -i "s/^# $line\$/$line/" /etc/locale.gen
    else
      echo "$line" >>/etc/locale.gen
    fi
  fi
  # locale -a lists the charset in its normal form: de_DE.utf8
  if ! grep -qxF "${name%%.*}.utf8" <<<"$installed_locales"; then
    echo "setup: generating the locale $name"
    localedef -i "${name%%.*}" -c -f UTF-8 -A /usr/share/locale/locale.alias "$name"
  fi
done
echo "setup: test locales present"
