#!/usr/bin/env bash
# Installs what the build and the tests need (the test tools too: chrony, Mono, clang),
# builds, and runs every test: once optimised, once under the address and undefined-behaviour
# sanitizers, the thread tests once more under the thread sanitizer, then fuzzes the store's
# decoder briefly. Pass --fast to skip the sanitizer, peer and fuzzing runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh test

# GAME_JOBS caps the build and test jobs on a shared machine (the presets use 8).
jobs=()
[ -n "${GAME_JOBS:-}" ] && jobs=(-j "$GAME_JOBS")

presets=(default asan)
[ "${1:-}" = "--fast" ] && presets=(default)

for preset in "${presets[@]}"; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" "${jobs[@]}"
  ctest --preset "$preset" "${jobs[@]}"
done

# The thread tests (suites named *ThreadTest) again under ThreadSanitizer.
if [ "${1:-}" != "--fast" ]; then
  echo "== tsan"
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan "${jobs[@]}"
  ctest --preset tsan "${jobs[@]}" -R 'ThreadTest\.'
fi

# The independent peer reads what our codec and our stores write.
if [ "${1:-}" != "--fast" ]; then
  bash tests/platform/nrbf/peer_check.sh build/default
  bash tests/kernel/hoardel/peer_check.sh build/default
  bash tests/consent/tcf_peer_check.sh build/default
fi

# A short fuzzing run of the stream reader, decrypt-then-read and the TC string decoder (clang,
# ASan, UBSan).
[ "${1:-}" = "--fast" ] || bash tools/fuzz.sh 30
