#!/bin/sh
# A first start in Spanish (LANG=es_ES.UTF-8), headless on the virtual clock: a finger goes
# through consent, the settings, a lost level continued and lost again, the retry won, the
# victory and loot-box popups, the map and the shop, and every line of text drawn on the way
# is a Spanish text of the language file or the consent popup (numbers and signs aside). The
# game replays the tour's input script in Spanish to the stores the tour left.
recorder=$1
game=$2
dump=$3
work=$4
settings=$5
languages=$6
seed=7
rm -rf "$work"
mkdir -p "$work"
. "$(dirname "$0")/stores.sh"
export LC_ALL=es_ES.UTF-8 LANG=es_ES.UTF-8

"$recorder" "$work/recorded" "$settings" "$seed" "$work/tour.txt" tour "$languages/es.txt" es >"$work/tour.log" 2>&1
status=$?
grep -E '^(session|tour|foreign text):' "$work/tour.log"
[ "$status" -eq 3 ] && fail "lines not in Spanish were drawn"
[ "$status" -eq 0 ] || fail "the tour did not finish"
for screen in SettingsPopup DefeatPopup VictoryPopup LootBoxPopup LevelMap ShopPopup; do
  grep -q "^session: .*screen open: $screen$" "$work/tour.log" || fail "the tour did not reach $screen"
done
grep -q '^session: .*consent at ' "$work/tour.log" || fail "the tour did not answer the consent popup"

keep "$work/recorded" "$work/recording"
"$game" --headless --clock virtual --seed "$seed" --data "$work/data" --settings "$settings" --input "$work/tour.txt" \
  --log-level info >"$work/replay.log" 2>&1 || fail "the replay failed"
keep "$work/data" "$work/replayed"
diff -r "$work/recording" "$work/replayed" >"$work/replay.diff" 2>&1 ||
  fail "the replay did not store what the tour did: $(head -n 20 "$work/replay.diff")"
echo "the Spanish tour drew only Spanish texts"
