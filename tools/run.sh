#!/usr/bin/env bash
# Installs what the build needs, builds the game and runs it. Options go to the game
# (see --help); without a display it runs headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target game >/dev/null
exec build/default/app/game "$@"
