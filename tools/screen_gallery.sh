#!/usr/bin/env bash
# Photographs every screen in the window under a private X server (Mesa's software renderer),
# in English, Arabic and Chinese, into docs/screens/<language>/<screen>.png, and writes the
# gallery's page, docs/screens/README.md. The Arabic run also checks that the top bar's level
# label is drawn right to left once it is in Arabic. Rerun after the screens, their art or the
# language files change: bash tools/screen_gallery.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target screen_gallery >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY
screens=(consent level map shop victory defeat rank-up loot-box settings rate-us no-internet update)
declare -A names=([en]=English [ar]=Arabic [zh]=Chinese)
declare -A locales=([en]=en_US.UTF-8 [ar]=ar_EG.UTF-8 [zh]=zh_CN.UTF-8)
declare -A checks=([en]= [ar]=--check-right-to-left [zh]=)
for language in en ar zh; do
  rm -rf "docs/screens/$language"
  LC_ALL=${locales[$language]} LANG=${locales[$language]} \
    xvfb-run -a -s "-screen 0 1200x2000x24 -nolisten tcp" \
    build/default/app/screen_gallery "docs/screens/$language" tests/app/gallery/settings.json "$work/$language" \
    ${checks[$language]} >"$work/$language.log" 2>&1 || { cat "$work/$language.log"; echo "the $language gallery failed"; exit 1; }
  echo "${names[$language]}: $(grep -c '^gallery:' "$work/$language.log") screens"
  grep '^right to left:' "$work/$language.log" || true
done
{
  echo "# The screens"
  echo
  echo "Every screen as the window shows it (540 x 960, half the phone screen), made by"
  echo "\`bash tools/screen_gallery.sh\` from windowed runs of \`screen_gallery\` under Xvfb: a first"
  echo "start answers the consent prompt with a tap, then the game opens each screen the way it"
  echo "does in play and photographs it once it has settled."
  echo
  for screen in "${screens[@]}"; do
    echo "## $screen"
    echo
    for language in en ar zh; do
      echo "<img src=\"$language/$screen.png\" width=\"270\" alt=\"$screen, ${names[$language]}\">"
    done
    echo
  done
} >docs/screens/README.md
