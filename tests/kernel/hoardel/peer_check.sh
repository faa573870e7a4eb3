#!/usr/bin/env bash
# Has the independent peer decode stores written by our store, through the file and the
# preferences back ends, and compares the maps it reads with the maps that went in.
# Usage: peer_check.sh [BUILD_DIR] (default build/hoardel). Skips when Mono is not installed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../../tools/peer_common.sh
. "$here/../../tools/peer_common.sh"
build=${1:-$root/build/hoardel}

cmake --build "$build" --target kernel_hoardel_tests >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
HOARDEL_PEER_EXPORT_DIR="$out" "$build/kernel/kernel_hoardel_tests" \
  --gtest_filter='HoardelPeerExport.*' >/dev/null

pass="$root/tests/platform/nrbf/data/passphrase.txt"
failures=0

for store in "$out"/*.hoardel; do
  name=$(basename "${store%.hoardel}")
  expected="$out/$name.json"
  if [ -f "$out/$name.reference" ]; then
    if ! "$peer" decode --pass "$pass" "$out/$name.reference" >"$expected" 2>"$out/$name.reference.err"; then
      echo "FAIL $name: the peer cannot read its own fixture: $(cat "$out/$name.reference.err")"
      failures=$((failures + 1))
      continue
    fi
  fi
  for form in file preferences; do
    case $form in
      file) args=(decode --pass "$pass" "$store") ;;
      preferences) args=(decode --pass "$pass" --base64 "$out/$name.b64") ;;
    esac
    if ! "$peer" "${args[@]}" >"$out/$name.$form.peer" 2>"$out/$name.$form.err"; then
      echo "FAIL $name ($form): $(cat "$out/$name.$form.err")"
      failures=$((failures + 1))
    elif same_map "$expected" "$out/$name.$form.peer"; then
      echo "ok   $name ($form)"
    else
      echo "FAIL $name ($form): the peer read another map"
      map_diff "$expected" "$out/$name.$form.peer"
      failures=$((failures + 1))
    fi
  done
done
if ((failures)); then
  echo "peer_check: $failures failure(s)"
  exit 1
fi
echo "peer_check: all maps match"
