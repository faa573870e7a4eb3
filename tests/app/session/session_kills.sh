#!/bin/sh
# The recorded session killed (SIGKILL) after every step of its script and at random moments,
# the kills run side by side. After each kill every store must read back, every win the log
# showed must be on disk, the coins, the owned and selected weapons and the sound and vibration
# switches must be on disk as the log last told them (stored_as_logged.py), and a restart on the
# folder must reach a level of the Game scene.
#
# A kill "after step N" replays the script cut after its line N and is killed about when the
# game is there in real time (the share of the whole replay that line N's time is), so the
# game is killed at or a little after that step, never before it.
recorder=$1
game=$2
dump=$3
work=$4
settings=$5
randoms=${6:-100}
jobs=${7:-$(nproc)}
# Every STRIDE-th step only (1: every step), for the slower sanitizer builds.
stride=${8:-1}
seed=7
rm -rf "$work"
mkdir -p "$work/runs"
. "$(dirname "$0")/stores.sh"
checker="$(dirname "$0")/stored_as_logged.py"

"$recorder" "$work/recorded" "$settings" "$seed" "$work/session.txt" >"$work/record.log" 2>&1 ||
  fail "the recorder's session did not finish"
steps=$(wc -l <"$work/session.txt")
# The whole replay, timed: it sets where in real time each step falls.
start=$(date +%s%N)
"$game" --headless --clock virtual --seed "$seed" --data "$work/whole" --settings "$settings" \
  --input "$work/session.txt" --log-level info >"$work/whole.log" 2>&1 || fail "the whole replay failed"
whole_ms=$((($(date +%s%N) - start) / 1000000))
last_time=$(tail -n 1 "$work/session.txt" | cut -d' ' -f1)
# The restart taps where the consent popup's button is, in case the kill came before the answer.
head -n 2 "$work/session.txt" >"$work/restart.txt"
echo "session: $steps steps replayed in $whole_ms ms; a kill after every ${stride}. step and $randoms random ones, $jobs at a time"

# One line per kill: its name, the script lines it is fed and the milliseconds to the kill.
awk -v last="$last_time" -v ms="$whole_ms" -v stride="$stride" \
  '(NR - 1) % stride == 0 { printf "step%d %d %d\n", NR, NR, ms * $1 / last + 50 }' "$work/session.txt" >"$work/kills"
awk -v n="$randoms" -v steps="$steps" -v ms="$whole_ms" -v seed="$seed" \
  'BEGIN { srand(seed); for (i = 1; i <= n; i++) printf "random%d %d %d\n", i, steps, int(rand() * ms) }' >>"$work/kills"

# One kill and its checks; a failure leaves "$run/failed" with the reason.
kill_one() {
  name=$1 lines=$2 delay=$3
  run="$work/runs/$name"
  mkdir -p "$run"
  head -n "$lines" "$work/session.txt" >"$run/script.txt"
  "$game" --headless --clock virtual --seed "$seed" --data "$run/data" --settings "$settings" \
    --input "$run/script.txt" --log-level info >"$run/killed.log" 2>&1 &
  pid=$!
  sleep "$(awk -v ms="$delay" 'BEGIN { printf "%.3f", ms / 1000 }')"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  for store in "$run"/data/*.hoardel "$run"/data/preferences.json; do
    [ -e "$store" ] || continue
    "$dump" "$store" >"$run/$(basename "$store").plain" 2>/dev/null ||
      { echo "store $(basename "$store") cannot be read" >"$run/failed"; return; }
  done
  wins=$(sed -n 's/.*fire_LevelComplete LevelNo \([0-9]*\).*/\1/p' "$run/killed.log" | sort -n | tail -n 1)
  stored=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["ints"].get("LastPlayedLevel", 0))' \
    "$run/data/preferences.json" 2>/dev/null || echo 0)
  if [ -n "$wins" ] && [ "$stored" -lt "$wins" ]; then
    echo "the log showed $wins wins, the disk holds $stored" >"$run/failed"
    return
  fi
  differs=$(python3 "$checker" "$run/killed.log" "$work/whole.log" "$run/preferences.json.plain") ||
    { echo "${differs:-the stored values could not be checked}" >"$run/failed"; return; }
  "$game" --headless --clock virtual --seed "$seed" --data "$run/data" --settings "$settings" \
    --input "$work/restart.txt" --seconds 10 --log-level info >"$run/restart.log" 2>&1 ||
    { echo "the restart failed: $(tail -n 3 "$run/restart.log")" >"$run/failed"; return; }
  grep -q "fire_LevelStart" "$run/restart.log" || { echo "the restart never reached a level" >"$run/failed"; return; }
  rm -rf "$run"
}

export work game dump settings seed checker
# Each kill runs in a shell of its own, which reads the function from this file.
sed -n '/^kill_one() {$/,/^}$/p' "$0" >"$work/kill_one.sh"
start=$(date +%s%N)
xargs -P "$jobs" -L 1 sh -c '. "$work/kill_one.sh"; kill_one "$@"' kill <"$work/kills"
took=$((($(date +%s%N) - start) / 1000000))
failed=$(ls "$work"/runs/*/failed 2>/dev/null | wc -l)
echo "session: $(wc -l <"$work/kills") kills checked in $took ms, $failed failed"
if [ "$failed" -gt 0 ]; then
  for reason in $(ls "$work"/runs/*/failed | head -n 10); do echo "$(basename "$(dirname "$reason")"): $(cat "$reason")"; done
  exit 1
fi
echo "every kill left readable stores holding every win, coin, weapon and switch the log showed, and every restart reached a level"
