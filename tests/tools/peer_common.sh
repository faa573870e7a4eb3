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
