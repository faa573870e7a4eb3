#!/bin/sh
# The game's services read the values the start-up takes from the remote configuration. A first,
# online run fetches a configuration served on loopback (notification texts, a tester list): the
# notification schedule holds the remote texts and the ad facade finds this device among the
# remote testers. Both runs are on the virtual clock, which waits for the fetch's answer where
# it is asked for. A second, offline run schedules the stored texts and reaches the game.
game=$1
data=$2
settings=$3
rm -rf "$data"
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
  echo "$1"
  for log in first second; do
    [ -f "$work/$log" ] && { echo "--- $log run"; cat "$work/$log"; }
  done
  exit 1
}

mkdir "$work/site"
cat >"$work/site/config" <<'EOF'
{"localNotification1": "Remote day two,Your remote mortar waits",
 "localNotification2": "Remote day three,Comma, kept in the body",
 "testerIDs": "{\"idfas\":[],\"gaids\":[\"join-test-device\"]}"}
EOF
. "$(dirname "$0")/loopback_site.sh"
serve_site "$work/site"

# The test settings with this device's advertising id and no desktop notifications: offline,
# and online with the configuration address.
python3 - "$settings" "$work" "http://127.0.0.1:$port/config" <<'EOF' || fail "settings not written"
import json, sys
settings = json.load(open(sys.argv[1]))
settings.setdefault("sdk", {}).setdefault("notifications", {})["command"] = "true"
settings.setdefault("android", {})["advertisingId"] = "join-test-device"
json.dump(settings, open(sys.argv[2] + "/offline.json", "w"))
settings.setdefault("net", {})["reachability"] = "online"
settings["sdk"].setdefault("firebase", {})["remoteConfigUrl"] = sys.argv[3]
json.dump(settings, open(sys.argv[2] + "/online.json", "w"))
EOF

# The consent popup opens within a second.
printf '2.00 tap 540 395\n' >"$work/taps"
"$game" --clock virtual --seconds 20 --data "$data" --settings "$work/online.json" --input "$work/taps" --log-level info \
  >"$work/first" 2>&1 || fail "first run failed"
grep -q "Remote localNotification1= Remote day two" "$work/first" || fail "first run: the configuration was not fetched"
grep -q "Setting user consent as Yes" "$work/first" || fail "first run: the tap did not answer the popup"
grep -q '"Remote day two"' "$data/notifications.json" || fail "first run: the schedule misses the remote day-two title"
grep -q '"Comma, kept in the body"' "$data/notifications.json" || fail "first run: the schedule misses the remote day-three body"
grep -q "Ad ID is in the testers list." "$work/first" || fail "first run: the remote tester list did not reach the ads"
grep -q 'Scene "Game" loaded' "$work/first" || fail "first run: the start-up did not reach the game"

kill "$server"
server=
"$game" --clock virtual --frames 900 --data "$data" --settings "$work/offline.json" --log-level info \
  >"$work/second" 2>&1 || fail "second run failed"
grep -q 'Scene "Game" loaded' "$work/second" || fail "second run: the start-up did not reach the game"
grep -q "Notification Scheduled: Remote day two Your remote mortar waits" "$work/second" ||
  fail "second run: the stored day-two text did not reach the schedule"
echo "remote values reach the services"
