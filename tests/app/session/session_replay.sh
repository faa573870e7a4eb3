#!/bin/sh
# A whole session from an input script. The recorder plays a first start through a finger on
# the screen (consent, five levels with one lost, continued, lost again and retried, the bonus
# chase, a loot box, a rank-up, rate-us, the settings, a weapon bought with the coins and selected in the
# shop) and writes it down; the game replays that script
# twice on the virtual clock, and both replays leave the stores the recorded session left and
# the same log, byte for byte (the sealed store compared by its plaintext: each save draws a fresh salt and IV). A
# second start on the replay's data folder, recorded and replayed the same way, asks nothing,
# shows the settings as they were left and resumes at the sixth level with the coins and
# weapons kept.
recorder=$1
game=$2
dump=$3
work=$4
settings=$5
seed=7
data="$work/data"
rm -rf "$work"
mkdir -p "$work"
. "$(dirname "$0")/stores.sh"

"$recorder" "$work/recorded" "$settings" "$seed" "$work/session.txt" >"$work/record.log" 2>&1 ||
  fail "the recorder's session did not finish"
grep '^session:' "$work/record.log"
grep -q '^session: .*shop: buy mortar_heavy ' "$work/record.log" || fail "the shop step bought nothing with the coins"

keep "$work/recorded" "$work/recording"
for run in a b; do
  rm -rf "$data"
  "$game" --headless --clock virtual --seed "$seed" --data "$data" --settings "$settings" --input "$work/session.txt" \
    --log-level info >"$work/$run.log" 2>&1 || fail "replay $run failed"
  keep "$data" "$work/$run"
done
# The network library's errors tell the real time a refused connection took ("after 3 ms"):
# the one part of a replay's log that is not the replay's own.
for run in a b; do sed -E 's/ after [0-9]+ ms/ after N ms/g' "$work/$run.log" >"$work/$run.compared.log"; done
cmp "$work/a.compared.log" "$work/b.compared.log" ||
  fail "the two replays logged differently: $(diff "$work/a.compared.log" "$work/b.compared.log" | head -n 20)"
diff -r "$work/a" "$work/b" >"$work/stores.diff" 2>&1 || fail "the two replays stored differently: $(head -n 20 "$work/stores.diff")"
diff -r "$work/recording" "$work/a" >"$work/replay.diff" 2>&1 ||
  fail "the replay did not store what the recorded session did: $(head -n 20 "$work/replay.diff")"

log="$work/a.log"
prefs="$data/preferences.json"
for expected in "Setting user consent as Yes" "fire_LevelRestart LevelNo 3" "fire_LevelComplete LevelNo 5" \
  "fire_LevelStart LevelNo 6"; do
  grep -q "$expected" "$log" || fail "the replay missed: $expected"
done
[ "$(grep -c "fire_LevelFail LevelNo 3" "$log")" -eq 2 ] || fail "the third level was not lost, continued and lost again"
python3 - "$prefs" "$work/first.json" <<'PY' || fail "the first session's stores are not what it played"
import json, sys
prefs = json.load(open(sys.argv[1]))
ints, strings = prefs["ints"], prefs["strings"]
inventory = [item["itemId"] for item in json.loads(strings["Inventory"])["list"]]
checks = {
    "five levels won": ints.get("LastPlayedLevel") == 5,
    "coins earned": ints.get("Coin", 0) > 0,
    "sound switched off": ints.get("MutePreference") == 1,
    "vibration switched off": ints.get("VbrtnPreference") == 0,
    "rated": ints.get("RatedUs") == 1,
    "the loot box's weapon": "antitank_lance" in inventory,
    "the bought weapon selected": strings.get("SelectedMortar") == "mortar_heavy" and "mortar_heavy" in inventory,
}
failed = [name for name, ok in checks.items() if not ok]
if failed:
    print("failed:", ", ".join(failed), json.dumps({"ints": ints, "inventory": inventory}))
    sys.exit(1)
json.dump({"coins": ints["Coin"], "inventory": inventory, "mortar": strings["SelectedMortar"]}, open(sys.argv[2], "w"))
PY

# The second start, recorded on a copy of the folder the replays left, then replayed on it.
cp -r "$data" "$work/recorded2"
"$recorder" "$work/recorded2" "$settings" "$seed" "$work/second.txt" resume >"$work/record2.log" 2>&1 ||
  fail "the recorder's second start did not finish"
grep '^session:' "$work/record2.log"
grep -q '^session: settings show sound off, vibration off' "$work/record2.log" ||
  fail "second start: the settings do not show what the first session stored"
"$game" --headless --clock virtual --seed "$seed" --data "$data" --settings "$settings" --input "$work/second.txt" \
  --log-level info >"$work/second.log" 2>&1 || fail "the second start failed"
keep "$work/recorded2" "$work/recording2"
keep "$data" "$work/second"
diff -r "$work/recording2" "$work/second" >"$work/second.diff" 2>&1 ||
  fail "second start: the replay did not store what the recorded one did: $(head -n 20 "$work/second.diff")"
grep -q "User Response: Yes" "$work/second.log" || fail "second start: the stored consent was not read"
grep -q "Dismissed at prompt" "$work/second.log" && fail "second start: the consent popup showed again"
grep -q "fire_LevelStart LevelNo 6" "$work/second.log" || fail "second start: the sixth level did not start"
python3 - "$prefs" "$work/first.json" <<'PY' || fail "second start: the coins or weapons were not kept"
import json, sys
prefs = json.load(open(sys.argv[1]))
first = json.load(open(sys.argv[2]))
inventory = [item["itemId"] for item in json.loads(prefs["strings"]["Inventory"])["list"]]
ok = prefs["ints"].get("Coin") == first["coins"] and inventory == first["inventory"] and \
     prefs["strings"].get("SelectedMortar") == first["mortar"] and prefs["ints"].get("LastPlayedLevel") == 5
if not ok:
    print("kept:", json.dumps(first), "found:", json.dumps({"coins": prefs["ints"].get("Coin"), "inventory": inventory}))
sys.exit(0 if ok else 1)
PY
echo "session replayed alike twice and resumed at level 6"
