#!/bin/sh
# A headless run (the consent popup answered by a tap) reaches "Game" with its screens registered
# and the top bar open. The test settings keep the run offline, so the start-up's services log
# their failures to reach the network; nothing else may log an error: no scene, template or
# screen registry on the way, nothing once the game scene is up.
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
grep -q "Game interface: 11 screens, top bar open" "$out" || fail "the game's screens are not up"
errors=$(grep -E '^(Error|Exception)' "$out")
echo "$errors" | grep -Eq 'Scene|Template|UIModule|view-model' && fail "the scenes or screens logged errors"
after=$(sed -n '/Scene "Game" loaded/,$p' "$out" | grep -E '^(Error|Exception)')
[ -z "$after" ] || fail "errors were logged in the game scene: $after"
echo "game screens up"
