#!/bin/sh
# The autoplayer wins the whole packaged level set on the virtual clock; this times it and
# compares the wall-clock time with the time played (the frames it took, 0.02 s each). The
# target: less than a tenth. Run after building the default preset:
#
#   sh bench/level_set_ratio.sh [build/default]
set -eu
build=${1:-build/default}
tests="$build/game/combat/game_combat_tests"
[ -x "$tests" ] || { echo "no $tests: build the default preset first"; exit 2; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
start=$(date +%s.%N)
"$tests" --gtest_filter=GameSceneTest.TheAutoPlayerWinsEveryPackagedStandardLevel >"$out" 2>&1 || {
  cat "$out"
  exit 1
}
end=$(date +%s.%N)
awk -v start="$start" -v end="$end" '
  /^Level[0-9]+ / { levels++; frames += $2 }
  END {
    played = frames * 0.02
    wall = end - start
    printf "%d levels, %d frames: %.1f s played in %.2f s of wall-clock time, ratio %.4f (target < 0.1)\n",
           levels, frames, played, wall, wall / played
    exit (levels > 0 && wall / played < 0.1) ? 0 : 1
  }' "$out"
