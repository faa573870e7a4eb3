#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for SECONDS (default 60),
# seeded with the committed stream, blob and TC string fixtures and the packaged language files;
# the engine's readers (templates, settings, input scripts, fonts' layout tables) run for a third
# of SECONDS each, seeded with the packaged templates, the settings defaults, fuzz/seeds and the
# layout tables of the packaged Latin font.
# Usage: tools/fuzz.sh [SECONDS] [JOBS]
# Findings land in build/fuzz/findings; the grown corpora stay in build/fuzz/corpus.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
build="$root/build/fuzz"

command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (Debian: clang, libclang-rt-14-dev)"; exit 1; }
CXX=clang++ cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGAME_BUILD_FUZZERS=ON >/dev/null
cmake --build "$build"

data="$root/tests/platform/nrbf/data"
mkdir -p "$build/findings" "$build/corpus/nrbf_reader" "$build/corpus/decrypt_read" \
  "$build/seeds/nrbf_reader" "$build/seeds/decrypt_read" "$build/corpus/tc_string" "$build/seeds/tc_string"
mkdir -p "$build/corpus/language_file" "$build/seeds/language_file"
cp "$data"/*.nrbf "$root"/tests/platform/crypto/data/*.nrbf "$build/seeds/nrbf_reader/"
cp "$data"/*.blob "$root"/tests/platform/crypto/data/*.blob "$build/seeds/decrypt_read/"
cp "$root"/tests/consent/data/tc_strings/* "$build/seeds/tc_string/"
cp "$root"/assets/packaged/Languages/*.txt "$build/seeds/language_file/"
for target in template_reader settings_merge input_script layout_table; do
  mkdir -p "$build/corpus/$target" "$build/seeds/$target"
done
cp "$root"/assets/resources/Enemies/*.json "$root"/assets/resources/Weapons/*.json "$build/seeds/template_reader/"
cp "$root"/assets/settings.json "$build/seeds/settings_merge/"
cp "$root"/fuzz/seeds/input_script/* "$build/seeds/input_script/"
python3 "$root/tools/font_tables.py" /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$build/seeds/layout_table"

status=0
short=$(( seconds / 3 > 5 ? seconds / 3 : 5 ))
for target in nrbf_reader decrypt_read tc_string language_file template_reader settings_merge input_script layout_table; do
  case $target in template_reader|settings_merge|input_script|layout_table) time=$short ;; *) time=$seconds ;; esac
  echo "fuzz: ${target}_fuzzer for ${time}s"
  "$build/${target}_fuzzer" -max_total_time="$time" -max_len=16384 -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$build/findings/${target}-" \
    "$build/corpus/$target" "$build/seeds/$target" 2>&1 | tee "$build/${target}.log" | grep -E "^(#[0-9]+.*(INITED|DONE)|stat::|==[0-9]+==|SUMMARY|.*ERROR)" || true
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
done
exit $status
