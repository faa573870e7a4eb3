#!/bin/sh
# The popups the environment opens, in headless runs driven by a finger and written down as
# input scripts: offline, the game shows the no-internet popup (its close keeps it while the
# network stays away); with a remote latest version above the game's, the start-up offers the
# update, and the offer closed, the game goes on; a forced update cannot be closed. Each script
# replays in the game to the same stores.
recorder=$1
game=$2
dump=$3
work=$4
settings=$5
seed=7
rm -rf "$work"
mkdir -p "$work/site"
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null' EXIT
. "$(dirname "$0")/stores.sh"
. "$(dirname "$0")/../loopback_site.sh"
serve_site "$work/site"
printf '{"latestVersion": "9.0.0", "forceUpdate": "false"}' >"$work/site/offer"
printf '{"latestVersion": "9.0.0", "forceUpdate": "true"}' >"$work/site/forced"

python3 - "$settings" "$work" "http://127.0.0.1:$port" <<'PY' || fail "settings not written"
import json, sys
base = json.load(open(sys.argv[1]))
def write(name, change):
    settings = json.loads(json.dumps(base))
    change(settings)
    json.dump(settings, open(sys.argv[2] + "/" + name + ".json", "w"))
write("offline", lambda s: s["net"].update(reachability="offline"))
for name in ("offer", "forced"):
    write(name, lambda s, name=name: s["sdk"].setdefault("firebase", {}).update(remoteConfigUrl=sys.argv[3] + "/" + name))
PY

# Records a watched run of $2 seconds with the settings $1, replays it and compares the stores.
watch() {
  "$recorder" "$work/recorded-$1" "$work/$1.json" "$seed" "$work/$1.txt" watch "$2" >"$work/$1-record.log" 2>&1 ||
    fail "$1: the recorder's run failed"
  grep '^session:' "$work/$1-record.log" >"$work/$1.steps"
  "$game" --headless --clock virtual --seed "$seed" --data "$work/replayed-$1" --settings "$work/$1.json" \
    --input "$work/$1.txt" --log-level info >"$work/$1-replay.log" 2>&1 || fail "$1: the replay failed"
  keep "$work/recorded-$1" "$work/$1-recording"
  keep "$work/replayed-$1" "$work/$1-replay"
  diff -r "$work/$1-recording" "$work/$1-replay" >"$work/$1-stores.diff" 2>&1 ||
    fail "$1: the replay stored what the run did not: $(head -n 20 "$work/$1-stores.diff")"
}
expect() { grep -q "$2" "$work/$1.steps" || fail "$1: no '$2' in: $(cat "$work/$1.steps")"; }
refuse() { grep -q "$2" "$work/$1.steps" && fail "$1: '$2' in: $(cat "$work/$1.steps")"; }

watch offline 30
expect offline "screen open: NoInternetPopup"
expect offline "no internet: close"
refuse offline "screen open: ForceUpdatePopup"

watch offer 30
expect offer "screen open: ForceUpdatePopup"
expect offer "update offer: close"
expect offer "screen open: TopBar"

watch forced 30
expect forced "screen open: ForceUpdatePopup"
refuse forced "update offer: close"
refuse forced "screen open: TopBar"
echo "the no-internet popup and the update offers showed as the environment asked"
