#!/usr/bin/env bash
# Sets up, builds in Release, generates data/ and starts the game.
# config.ini and rank.dat live in run/, which rebuilds leave alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DVANTREL_TESTS=OFF >/dev/null
# Building everything also writes data/ from content/.
cmake --build "$root/build/release" -j"$(nproc)"
mkdir -p "$root/run"
ln -sfn ../data "$root/run/data"
cd "$root/run"
exec "$root/build/release/vantrel" "$@"
