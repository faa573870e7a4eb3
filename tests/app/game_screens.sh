#!/bin/sh
# A headless run (the consent popup answered by a tap) reaches "Game" with its screens registered
# and the top bar open, and logs no error on the way.
game=$1
data=$2
settings=$3
script=$4
rm -rf "$data"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
fail() { echo "$1"; cat "$out"; exit 1; }

"$game" --clock virtual --input "$script" --data "$data" --settings "$settings" --log-level info >"$out" 2>&1 ||
  fail "the run failed"
grep -q 'Scene "Game" loaded' "$out" || fail "the start-up did not reach the game"
grep -q "Game interface: 10 screens, top bar open" "$out" || fail "the game's screens are not up"
grep -Eq '^(Error|Exception)' "$out" && fail "errors were logged"
echo "game screens up"
