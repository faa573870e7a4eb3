#!/usr/bin/env bash
# Has the independent peer decode streams and blobs written by our code, and compares the maps
# it prints with the maps we wrote. Usage: peer_check.sh [BUILD_DIR] (default build/crypto).
# Exits 0 with "skipped" when Mono is not installed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=${1:-$root/build/crypto}
# The shared tools sit beside the repository.
peer=${HOARDEL_PEER:-$root/../shared/tools/hoardel-peer/hoardel-peer}

if ! command -v mono >/dev/null || ! command -v mcs >/dev/null; then
  echo "peer_check: skipped (Mono is not installed)"
  exit 0
fi
[ -x "$peer" ] || { echo "peer_check: skipped (no peer tool at $peer)"; exit 0; }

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
    if python3 - "$expected" "$out/$name.$form.peer" <<'PY'
import json, struct, sys
ours, theirs = (json.load(open(p)) for p in sys.argv[1:3])
def same(a, b):
    if a.keys() != b.keys(): return False
    for k in a:
        x, y = a[k], b[k]
        if x["type"] != y["type"]: return False
        if x["type"] == "Single":
            f = lambda v: struct.pack("<f", float(v))
            if f(x["value"]) != f(y["value"]): return False
        elif x["value"] != y["value"]:
            return False
    return True
sys.exit(0 if same(ours, theirs) else 1)
PY
    then
      echo "ok   $name.$form"
    else
      echo "FAIL $name.$form: the peer read another map"
      diff <(python3 -m json.tool --sort-keys "$expected") <(python3 -m json.tool --sort-keys "$out/$name.$form.peer") || true
      failures=$((failures + 1))
    fi
  done
done
if ((failures)); then
  echo "peer_check: $failures failure(s)"
  exit 1
fi
echo "peer_check: all maps match"
