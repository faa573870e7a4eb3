#!/usr/bin/env bash
# Installs the Debian packages a purpose needs. Usage: tools/setup.sh run|test
#   run   what building and running the game needs (tools/run.sh)
#   test  that and what the tests, benchmarks and fuzzing need (tools/test.sh)
# Safe to run again: it only calls apt-get when something is missing, and refreshes the
# package lists first in that case.
set -euo pipefail

# Building and running the game. One package a line, so additions merge cleanly.
run_packages=(
  cmake
  ninja-build
  g++
  pkg-config
  nlohmann-json3-dev
  libssl-dev
  libbullet-dev
  libmd4c-dev
  libpng-dev
  libc-ares-dev
  libcurl4-openssl-dev
  # Text layout: FreeType loads fonts, HarfBuzz shapes, FriBidi orders right-to-left runs.
  libfreetype-dev
  libharfbuzz-dev
  libfribidi-dev
  # Fonts the font assets name: Latin/Cyrillic/Greek, Arabic, simplified Chinese.
  fonts-dejavu-core
  fonts-sil-scheherazade
  fonts-wqy-microhei
  # The desktop window and sound; Mesa's software driver where there is no GPU.
  libsdl2-dev
  libgl-dev
  libgl1-mesa-dri
)

# The tests, benchmarks, the fuzzer (clang) and the independent store reader (Mono).
test_packages=(
  googletest
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  clang
  libclang-rt-14-dev
  mono-mcs
  mono-runtime
  libmono-system-runtime-serialization4.0-cil
  # Serves the remote configuration on loopback to a headless run of the game.
  python3
  chrony
  # The window tests draw under their own X server and click through XTest.
  xvfb
  xauth
  xdotool
)

# Test packages whose system service the tests never use: the tests start their own private
# daemon on loopback. Installed here, the service is neither started nor enabled; chrony
# would otherwise take over from the machine's own time service.
test_services=(
  chrony
)

purpose=${1:-test}
case "$purpose" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# The services among what is about to be installed.
quiet=()
for s in "${test_services[@]}"; do
  for p in "${missing[@]}"; do [ "$p" = "$s" ] && quiet+=("$s"); done
done
policy=/usr/sbin/policy-rc.d
own_policy=0
if ((${#quiet[@]})) && [ ! -e "$policy" ]; then
  # The standard Debian hook: 101 forbids starting services during the installation.
  printf '#!/bin/sh\nexit 101\n' | "${sudo_cmd[@]}" tee "$policy" >/dev/null
  "${sudo_cmd[@]}" chmod 755 "$policy"
  own_policy=1
fi
cleanup() { if ((own_policy)); then "${sudo_cmd[@]}" rm -f "$policy"; fi; }
trap cleanup EXIT

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

for s in "${quiet[@]}"; do
  if command -v systemctl >/dev/null; then
    "${sudo_cmd[@]}" systemctl disable --quiet "$s.service" 2>/dev/null || true
  fi
  echo "setup: $s installed for the tests only; its system service is not enabled"
done
