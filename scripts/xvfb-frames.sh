#!/usr/bin/env bash
# Measures the frame pacing of the windowed game under Xvfb: a 60 s DarkDragon
# fight on HARD (the bench's dragon scene), keys sent with xdotool. Prints the
# renderer in use, the median and worst interval between presented pictures,
# how many intervals passed 25 ms, and the CPU the game used per frame. Beside
# the fight, vantrel-bench --wake-delays measures how late this machine wakes a
# thread from a short sleep, so that long intervals can be told apart from a
# machine (a busy host, a virtual CPU) that stops every process now and then.
# Not part of CI: it needs Xvfb and xdotool, and takes about 70 s.
#
#   scripts/xvfb-frames.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/rel}" && pwd)
seconds=${2:-60}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb xdotool)" >&2; exit 1; }
done
bench="$build/tools/bench/vantrel-bench"
[ -x "$build/vantrel" ] && [ -x "$bench" ] || { echo "no $build/vantrel or $bench: build them first" >&2; exit 1; }
[ -d "$root/data" ] || { echo "no data/: build the data target first" >&2; exit 1; }

run=$(mktemp -d)
display=:$((90 + RANDOM % 100))
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$run"
}
trap cleanup EXIT

mkdir -p "$run/data"
for f in "$root"/data/*; do ln -s "$f" "$run/data/"; done
rm "$run/data/test.sin"
cp "$root/tools/bench/scenes/dragon.sin" "$run/data/test.sin"
cp "$root/tools/bench/scenes/pen.txt" "$run/data/"
printf 'windowMode=1\r\n' >"$run/config.ini"

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1

(cd "$run" && SDL_AUDIODRIVER=dummy VANTREL_FRAME_LOG="$run/frames.txt" exec "$build/vantrel") &
game=$!
window=$(xdotool search --sync --name Vantrel | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 2
# Title "Start", HARD, First (as the bench's key script).
for key in z Down z z; do
  xdotool keydown "$key"; sleep 0.1; xdotool keyup "$key"; sleep 0.4
done
sleep 1

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$game/stat"; }  # user + system, in clock ticks
cpu0=$(cpu)
"$bench" --wake-delays "$seconds" >"$run/wake.txt" &
sleep "$seconds"
cpu1=$(cpu)
wait $!
xdotool keydown F4; sleep 0.1; xdotool keyup F4
wait "$game" || true
game=

# The fight's intervals: the last SECONDS' worth of pictures before F4.
renderer=$(sed -n 's/^# renderer //p' "$run/frames.txt")
grep -v '^#' "$run/frames.txt" | tac |
  awk -v limit="$((seconds * 1000))" '{ total += $1; if (total > limit) exit; print }' | sort -n >"$run/fight.txt"
frames=$(wc -l <"$run/fight.txt")
[ "$frames" -gt 0 ] || { echo "no frames were presented" >&2; exit 1; }
median=$(awk -v n="$frames" 'NR == int((n + 1) / 2)' "$run/fight.txt")
worst=$(tail -1 "$run/fight.txt")
over=$(awk '$1 > 25' "$run/fight.txt" | wc -l)
cpums=$(awk -v c="$((cpu1 - cpu0))" -v t="$ticks" -v n="$frames" 'BEGIN { printf "%.2f", c * 1000 / t / n }')
echo "renderer $renderer: $frames frames in ${seconds} s; interval median $median ms, worst $worst ms," \
     "$over over 25 ms; CPU $cpums ms a frame"
echo "meanwhile on this machine, $(cat "$run/wake.txt")"
