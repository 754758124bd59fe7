#!/usr/bin/env bash
# Regenerates the README's screenshots in docs/ through the headless runner:
# the title, a story scene and a fight of the real first chapter, the dragon
# in the throne room of the real last chapter (played by the autoplay), and
# the result screen after a one-message story.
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
# The autoplay from the title into the first chapter's fight across the brook.
watch() {  # watch NAME SCRIPT FRAME FILE: the autoplay, SCRIPT (ASCII) as test.sin when given
  local dir="$tmp/$1"
  mkdir -p "$dir"
  cp -r "$root/data" "$dir/data"
  [ -n "$2" ] && printf '%s' "$2" >"$dir/data/test.sin"
  "$runner" --dir "$dir" --autoplay --frames "$(($3 + 10))" --shot "$3:$root/docs/$4" >/dev/null 2>&1 || true
  [ -s "$root/docs/$4" ] || { echo "screenshots: no picture for $4" >&2; exit 1; }
}
watch fight '' 2000 fight.png
# The last chapter alone: the dragon's fire in the throne room.
watch boss $'GoSub data\\scripts\\chapter9.sin\n' 13400 boss.png
play result "${start}13 Z\n14 -\n" 20 16:result.png $'StartStory\nMes Blank おしまい\nEndStory\n'
echo "screenshots written to docs/"
