#!/usr/bin/env bash
# Has the independent peer decode stores written by our store, through the file and the
# preferences back ends, and compares the maps it reads with the maps that went in.
# Usage: peer_check.sh [BUILD_DIR] (default build/hoardel). Skips when Mono is not installed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=${1:-$root/build/hoardel}
# The shared tools sit beside the repository.
peer=${HOARDEL_PEER:-$root/../shared/tools/hoardel-peer/hoardel-peer}

if ! command -v mono >/dev/null || ! command -v mcs >/dev/null; then
  echo "peer_check: skipped (Mono is not installed)"
  exit 0
fi
[ -x "$peer" ] || { echo "peer_check: skipped (no peer tool at $peer)"; exit 0; }

cmake --build "$build" --target kernel_hoardel_tests >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
HOARDEL_PEER_EXPORT_DIR="$out" "$build/kernel/kernel_hoardel_tests" \
  --gtest_filter='HoardelPeerExport.*' >/dev/null

pass="$root/tests/platform/nrbf/data/passphrase.txt"
failures=0
same_map() {
  python3 - "$1" "$2" <<'PY'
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
}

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
      diff <(python3 -m json.tool --sort-keys "$expected") \
        <(python3 -m json.tool --sort-keys "$out/$name.$form.peer") || true
      failures=$((failures + 1))
    fi
  done
done
if ((failures)); then
  echo "peer_check: $failures failure(s)"
  exit 1
fi
echo "peer_check: all maps match"
