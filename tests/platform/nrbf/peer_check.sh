#!/usr/bin/env bash
# Has the independent peer decode streams and blobs written by our code, and compares the maps
# it prints with the maps we wrote. Usage: peer_check.sh [BUILD_DIR] (default build/crypto).
# Exits 0 with "skipped" when Mono is not installed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../../tools/peer_common.sh
. "$here/../../tools/peer_common.sh"
build=${1:-$root/build/crypto}

cmake --build "$build" --target platform_nrbf_tests >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
NRBF_PEER_EXPORT_DIR="$out" "$build/platform/platform_nrbf_tests" --gtest_filter='PeerExport.*' >/dev/null

pass="$here/data/passphrase.txt"
failures=0
for expected in "$out"/*.json; do
  name=$(basename "${expected%.json}")
  for form in nrbf blob b64; do
    case $form in
      nrbf) args=(nrbf-decode "$out/$name.nrbf") ;;
      blob) args=(decode --pass "$pass" "$out/$name.blob") ;;
      b64) args=(decode --pass "$pass" --base64 "$out/$name.b64") ;;
    esac
    if ! "$peer" "${args[@]}" >"$out/$name.$form.peer" 2>"$out/$name.$form.err"; then
      echo "FAIL $name.$form: $(cat "$out/$name.$form.err")"
      failures=$((failures + 1))
      continue
    fi
    if same_map "$expected" "$out/$name.$form.peer"; then
      echo "ok   $name.$form"
    else
      echo "FAIL $name.$form: the peer read another map"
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
