#!/usr/bin/env bash
# Runs every fuzz target of a VANTREL_FUZZ build, one after the other, with
# the extra libFuzzer options given (e.g. -runs=2000 for a smoke run,
# -max_total_time=1800 for a long one). New inputs go to <build>/corpus/<reader>;
# the seeds come from content/, data/ and tests/fuzz/seeds. Stops at the first finding.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
shift
declare -A seeds=(
  [script]="$root/content"
  [map]="$root/content/maps"
  [config]="$root/tests/fuzz/seeds/config"
  [rank]="$root/tests/fuzz/seeds/rank"
  [replay]="$root/tests/fuzz/seeds/replay"
  [media]="$root/data/music $root/data/title $root/tests/fuzz/seeds/media"
)
for reader in script map config rank replay media; do
  corpus="$build/corpus/$reader"
  mkdir -p "$corpus"
  echo "== fuzz_$reader $*"
  # shellcheck disable=SC2086  # the seed list is split on purpose
  (cd "$build" && "$build/tests/fuzz/fuzz_$reader" -close_fd_mask=3 -max_len=8192 -print_final_stats=1 "$@" \
      "$corpus" ${seeds[$reader]})
done
