#!/bin/sh
# The game in its window under a private X server, played with the X pointer as a person
# would with a mouse (xdotool: press, whole-pixel moves, release, on the real clock): the first
# start answers the consent prompt and wins the first level, a mortar level, with two aimed
# shells; the second start resumes at the first gun level and wins it by holding the button and
# sweeping the sight across the field. The game's log lines prove each win.
# Usage: window_play.sh GAME DATA_DIR SETTINGS
game=$1
work=$2
settings=$3
rm -rf "$work"
mkdir -p "$work"
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset WAYLAND_DISPLAY

fail() {
  echo "window play: $1"
  [ -f "$log" ] && tail -n 30 "$log"
  exit 1
}

# A screen with room for the window at the phone size the interface is made for, 1080 x 1920.
Xvfb -displayfd 3 -screen 0 1200x2000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill $game_pid $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "no X server"
export DISPLAY=":$(cat "$work/display")"

# Waits up to $2 seconds for a log line matching $1.
wait_for() {
  for _ in $(seq $(($2 * 10))); do
    grep -q "$1" "$log" && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for '$1'"
    sleep 0.1
  done
  fail "no '$1' within $2 s"
}

start() {
  log="$work/$1.log"
  "$game" --window --clock real --data "$work/store" --settings "$settings" --seed 7 >"$log" 2>&1 &
  game_pid=$!
  wait_for 'Scene "Game" loaded\|Opening Default Popup' 60
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name "Stationary Gunner" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no game window"
  geometry=$(xdotool getwindowgeometry "$window")
  echo "$geometry" | grep -q "1080x1920" || fail "the window is not 1080 x 1920: $geometry"
}

stop() {
  kill -TERM "$game_pid"
  wait "$game_pid"
  status=$?
  [ $status -eq 0 ] || fail "the game stopped with status $status"
}

# How many log lines match $1.
count() { grep -c "$1" "$log"; }
# Waits up to 30 s for a restart of level $1 beyond the $2 already logged.
wait_for_restart() {
  for _ in $(seq 300); do
    [ "$(count "fire_LevelRestart LevelNo $1")" -gt "$2" ] && return
    sleep 0.1
  done
}

# The pointer, in window pixels from the top left.
at() { xdotool mousemove --window "$window" "$1" "$2"; x=$1; y=$2; }
press() { at "$1" "$2"; xdotool mousedown 1; }
release() { xdotool mouseup 1; }
tap() { press "$1" "$2"; sleep 0.1; release; }
# Drags by (dx, dy) window pixels in moves of at most $3 pixels, $4 seconds apart.
drag_by() {
  dx=$1 dy=$2 step=$3 pause=$4
  while [ "$dx" -ne 0 ] || [ "$dy" -ne 0 ]; do
    sx=$dx; [ $sx -gt $step ] && sx=$step; [ $sx -lt -$step ] && sx=-$step
    sy=$dy; [ $sy -gt $step ] && sy=$step; [ $sy -lt -$step ] && sy=-$step
    at $((x + sx)) $((y + sy))
    dx=$((dx - sx)) dy=$((dy - sy))
    sleep "$pause"
  done
}

# First start: the consent prompt's OK, then the mortar level. A drag turns the mortar by the
# same angle per pixel whatever the frame rate: from the lowest pitch and the leftmost turn (a
# drag down and across the window pins both), 31 pixels up and 463 right reach the first
# building at 600 m, 74 up and 583 right the second. The FIRE button sits below the middle of
# the window.
aim() {
  press 1060 479
  drag_by -1060 300 50 0.02
  drag_by "$1" "$2" 20 0.02
  sleep 0.3
  release
  sleep 0.5
}
# Aims, fires and waits for the building to fall (the success vibration); once more if the
# shell went astray (fired before the mortar was ready).
shoot() {
  for attempt in 1 2; do
    before=$(grep -c "Vibration preset: Success" "$log")
    aim "$1" "$2"
    tap 540 1435
    for _ in $(seq 80); do
      [ "$(grep -c "Vibration preset: Success" "$log")" -gt "$before" ] && return 0
      sleep 0.1
    done
  done
  echo "the building at drag ($1, $2) still stands"
}
start first
wait_for "Opening Default Popup" 60
sleep 1
tap 540 1524
wait_for "fire_LevelStart LevelNo 1" 60
# On a slow machine the enemy mortar may win first: the lost level restarts on its own, and
# the player tries again.
for round in 1 2 3; do
  fails=$(count "fire_LevelFail LevelNo 1")
  restarts=$(count "fire_LevelRestart LevelNo 1")
  sleep 4
  shoot 463 -31
  # The mortar is ready again 2 s after the blast.
  sleep 2.5
  shoot 583 -74
  for _ in $(seq 200); do
    grep -q "fire_LevelComplete LevelNo 1" "$log" && break 2
    [ "$(count "fire_LevelFail LevelNo 1")" -gt "$fails" ] && break
    sleep 0.1
  done
  echo "mortar level lost in round $round"
  wait_for_restart 1 "$restarts"
done
wait_for "fire_LevelComplete LevelNo 1" 10
echo "mortar level won"
sleep 1
stop

# Second start: the first gun level. Hold the button and sweep the sight along the horizon.
start second
wait_for "fire_LevelStart LevelNo 2" 60
for round in 1 2 3; do
  fails=$(count "fire_LevelFail LevelNo 2")
  restarts=$(count "fire_LevelRestart LevelNo 2")
  sleep 5
  press 540 479
  drag_by -80 0 2 0.05
  for _ in $(seq 20); do
    grep -q "fire_LevelComplete LevelNo 2" "$log" && break
    [ "$(count "fire_LevelFail LevelNo 2")" -gt "$fails" ] && break
    drag_by 160 0 2 0.05
    drag_by -160 0 2 0.05
  done
  release
  grep -q "fire_LevelComplete LevelNo 2" "$log" && break
  echo "gun level lost in round $round"
  wait_for_restart 2 "$restarts"
done
grep -q "fire_LevelComplete LevelNo 2" "$log" || fail "the gun level was not won"
echo "gun level won"
stop
