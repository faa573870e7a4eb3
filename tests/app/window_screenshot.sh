#!/bin/sh
# The game's window under a private X server (Mesa's software renderer): --screenshot writes
# the asked-for frame as a PNG of the window's size, by default the phone screen the interface
# is made for when the desktop has room. Without a display, --window fails
# clearly, and a display named but unreachable falls back to a headless run.
game=$1
data=$2
settings=$3
rm -rf "$data"
mkdir -p "$data"
shot="$data/frame.png"
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
# Under the address sanitizer, the GL driver's libraries, unloaded before the leak check,
# leave allocations it cannot name; the game's own leaks are checked by the headless runs.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset WAYLAND_DISPLAY
out=$(xvfb-run -a -s "-screen 0 1200x2000x24 -nolisten tcp" \
  "$game" --clock virtual --frames 30 --screenshot "$shot" --data "$data/store" --settings "$settings" 2>&1)
status=$?
[ $status -eq 0 ] || { echo "windowed run: exit status $status: $out"; exit 1; }
echo "$out" | grep -q "Screenshot of frame 30 written" || { echo "no screenshot line: $out"; exit 1; }
# A PNG, 1080 x 1920.
header=$(od -An -tx1 -N24 "$shot" | tr -d ' \n')
case "$header" in
  89504e470d0a1a0a????????494844520000043800000780) ;;
  *) echo "not a 1080x1920 PNG: $header"; exit 1 ;;
esac

out=$(DISPLAY= "$game" --window --clock virtual --frames 5 --data "$data/store" --settings "$settings" 2>&1)
status=$?
[ $status -eq 1 ] || { echo "--window without a display: exit status $status: $out"; exit 1; }

out=$(DISPLAY=:32767 "$game" --clock virtual --frames 5 --data "$data/store" --settings "$settings" 2>&1)
status=$?
[ $status -eq 0 ] && echo "$out" | grep -q "running headless" || { echo "fallback: exit status $status: $out"; exit 1; }
