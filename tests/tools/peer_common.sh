# shellcheck shell=bash
# Sourced by the peer checks: finds the repository and the peer, ends the calling check with
# "skipped" when Mono or the peer is missing, and compares the maps the peer prints.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# The shared tools sit beside the repository.
peer=${HOARDEL_PEER:-$root/../shared/tools/hoardel-peer/hoardel-peer}

if ! command -v mono >/dev/null || ! command -v mcs >/dev/null; then
  echo "peer_check: skipped (Mono is not installed)"
  exit 0
fi
[ -x "$peer" ] || { echo "peer_check: skipped (no peer tool at $peer)"; exit 0; }

# same_map OURS THEIRS: the same keys, types and values; singles compared as 32-bit floats.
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

# map_diff OURS THEIRS: the two maps' differences, keys sorted; never fails.
map_diff() {
  diff <(python3 -m json.tool --sort-keys "$1") <(python3 -m json.tool --sort-keys "$2") || true
}

failures=0

# peer_reads LABEL EXPECTED OUTPUT PEER-ARGS...: has the peer decode, and counts a failure when
# it cannot or reads another map than EXPECTED.
peer_reads() {
  local label=$1 expected=$2 output=$3
  shift 3
  if ! "$peer" "$@" >"$output" 2>"$output.err"; then
    echo "FAIL $label: $(cat "$output.err")"
    failures=$((failures + 1))
  elif same_map "$expected" "$output"; then
    echo "ok   $label"
  else
    echo "FAIL $label: the peer read another map"
    map_diff "$expected" "$output"
    failures=$((failures + 1))
  fi
}

# peer_summary: ends the check, failing when any read failed.
peer_summary() {
  if ((failures)); then
    echo "peer_check: $failures failure(s)"
    exit 1
  fi
  echo "peer_check: all maps match"
}
