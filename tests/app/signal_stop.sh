#!/bin/sh
# SIGTERM and SIGINT end the game cleanly: exit status 0 and the stop is logged. Also on the
# virtual clock while the start-up waits for a server that never answers (with no HTTP time
# limit set, which is the default one): the signal ends that wait too. On the real clock the
# frames never wait for such servers, nor for a name server that never answers.
game=$1
data=$2
settings=$3

silent=
work=$(mktemp -d)
trap '[ -n "$silent" ] && kill $silent 2>/dev/null; rm -rf "$work"' EXIT
# One TCP port that takes connections and never answers, one UDP port that never answers.
python3 -u -c '
import socket, time
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(16)
datagrams = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
datagrams.bind(("127.0.0.1", 0))
print(listener.getsockname()[1], datagrams.getsockname()[1])
time.sleep(600)
' >"$work/ports" &
silent=$!
for _ in $(seq 50); do [ -s "$work/ports" ] && break; sleep 0.1; done
python3 - "$settings" $(cat "$work/ports") >"$work/silent.json" <<'PY'
import json, sys
settings = json.load(open(sys.argv[1]))
url = "http://127.0.0.1:" + sys.argv[2]
settings["net"].update({"reachability": "online", "ntpHost": "time.example", "ntpTimeoutSeconds": 5,
                        "dnsServers": "127.0.0.1:" + sys.argv[3]})
settings["http"] = {"timeoutSeconds": 0}
settings["consent"] = {"engineLookupBaseUrl": url, "googleLookupBaseUrl": url}
settings["privacy"].update({"privacyPolicyTextFetchURL": url + "/privacy.md",
                            "termsAndConditionsTextFetchURL": url + "/terms.md"})
print(json.dumps(settings))
PY

run() {
  label=$1
  signal=$2
  shift 2
  log="$work/log"
  "$game" --data "$data" --log-level info "$@" >"$log" 2>&1 &
  pid=$!
  sleep 0.5
  kill -$signal $pid
  # Without the stop the wait would last the lookup's 7 s or, before, for ever.
  for _ in $(seq 30); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then
    echo "$label, SIG$signal: still running 3 s after the signal"; kill -KILL $pid; cat "$log"; exit 1
  fi
  wait $pid
  status=$?
  if [ $status -ne 0 ] || ! grep -q "Stopped after" "$log"; then
    echo "$label, SIG$signal: exit status $status"; cat "$log"; exit 1
  fi
}

# 30 frames at 60 a second: well before the name server's 5 s or the lookup's 7 s.
started=$(date +%s)
"$game" --data "$data" --frames 30 --settings "$work/silent.json" >"$work/log" 2>&1
if [ $(( $(date +%s) - started )) -gt 3 ] || ! grep -q "Stopped after 30 frames" "$work/log"; then
  echo "real clock: the frames waited for the silent servers"; cat "$work/log"; exit 1
fi

for signal in TERM INT; do
  run "real clock" $signal --settings "$settings"
  run "waiting for a silent server" $signal --clock virtual --settings "$work/silent.json"
done
echo "both signals stop the game cleanly, also during a wait for a network answer; real-clock frames wait for none"
