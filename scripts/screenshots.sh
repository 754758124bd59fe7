#!/usr/bin/env bash
# Regenerates the README's screenshots in docs/ through the headless runner:
# the title, a story scene and a fight of the real first chapter, a boss in a
# walled arena, and the result screen after a one-message story.
# usage: scripts/screenshots.sh [BUILD_DIR]   (default build/release, as play.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
if [ ! -x "$build/tools/headless/vantrel-headless" ] || [ ! -d "$root/data" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANTREL_TESTS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target vantrel-headless data
fi
runner="$build/tools/headless/vantrel-headless"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$root/docs"

# A working directory with its own copy of data/; SCRIPT (UTF-8) replaces
# test.sin and MAP is added as data/bosses_arena.txt when given.
play() {  # play NAME KEYS FRAMES FRAME:FILE [SCRIPT [MAP]]
  local dir="$tmp/$1"
  mkdir -p "$dir"
  cp -r "$root/data" "$dir/data"
  [ -n "${5:-}" ] && printf '%s' "$5" | iconv -f UTF-8 -t SHIFT_JIS >"$dir/data/test.sin"
  [ -n "${6:-}" ] && cp "$6" "$dir/data/bosses_arena.txt"
  printf '%b' "$2" >"$dir/keys"
  "$runner" --dir "$dir" --input "$dir/keys" --frames "$3" --shot "${4%%:*}:$root/docs/${4#*:}" >/dev/null 2>&1 || true
  [ -s "$root/docs/${4#*:}" ] || { echo "screenshots: no picture for ${4#*:}" >&2; exit 1; }
}

# Start, NORMAL, First: the real game from its first story scene.
start='1 Z\n2 -\n5 Z\n6 -\n9 Z\n10 -\n'
play title '' 12 10:title.png
play story "$start" 90 80:story.png
# Through the five messages of the opening scene to the mission, then forward, firing.
play fight "${start}40 Z\n41 -\n60 Z\n61 -\n80 Z\n81 -\n100 Z\n101 -\n120 Z\n121 -\n140 Z\n141 -\n200 Up Z\n" 330 320:fight.png
arena='8\n1 0 0 40 1\n1 0 928 40 1\n1 0 32 1 28\n1 1248 32 1 28\n1 636 416 1 4\n1 732 416 1 4\n1 668 416 2 1\n1 668 512 2 1\ndata\\tiles\\field.png\n32\n'
boss=$'StartMission data\\bosses_arena.txt\nCharaPut Player 700 480 4\nEnemyPut DarkDragon 480 380 2\nNextZyouken AllDefeat\nStop\nEndMission\n'
printf '%b' "$arena" >"$tmp/arena.txt"
play boss "$start" 250 240:boss.png "$boss" "$tmp/arena.txt"
play result "${start}13 Z\n14 -\n" 20 16:result.png $'StartStory\nMes Blank おしまい\nEndStory\n'
echo "screenshots written to docs/"
