#!/usr/bin/env bash
# Sets up, then builds and runs every test twice: in Release, and with
# AddressSanitizer and UndefinedBehaviorSanitizer (any report fails the run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for config in release asan; do
  dir="$root/build/test-$config"
  flags=(-DCMAKE_BUILD_TYPE=Release)
  [ "$config" = asan ] && flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_SANITIZE=ON)
  echo "== $config build"
  cmake -S "$root" -B "$dir" "${flags[@]}" >/dev/null
  cmake --build "$dir" -j"$jobs"
  echo "== $config tests"
  (cd "$dir" && ctest --output-on-failure -j"$jobs") || status=1
done
# The fuzz targets, when clang is here: a short fixed run of each as a smoke test.
if command -v clang++ >/dev/null 2>&1; then
  dir="$root/build/test-fuzz"
  echo "== fuzz smoke"
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_FUZZ=ON >/dev/null
  cmake --build "$dir" -j"$jobs" --target fuzz_script fuzz_map fuzz_config fuzz_rank fuzz_replay fuzz_media
  "$root/tests/fuzz/run.sh" "$dir" -runs=2000 -max_total_time=30 || status=1
fi
exit $status
