#!/usr/bin/env bash
# Builds the fuzz targets with clang into $LEXIWHEEL_FUZZ_BUILD (default build-fuzz/) and runs them.
#   scripts/fuzz.sh TARGET SECONDS   one target (html_cleaner, import_file, criteria, reg_file, mw_dict, mw_thes)
#   scripts/fuzz.sh all SECONDS      every target at once, each for that long
# Each run starts from its committed seeds (fuzz/corpus/TARGET), with fuzz/TARGET.dict when there
# is one, and keeps what it finds in
# build-fuzz/corpus/TARGET. Any crash, leak, time-out or sanitizer report fails the script; the
# input is kept as build-fuzz/artifacts/TARGET-* and the log is build-fuzz/logs/TARGET.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${LEXIWHEEL_FUZZ_BUILD:-$root/build-fuzz}"
targets=(html_cleaner import_file criteria reg_file mw_dict mw_thes)
[ $# -eq 2 ] || { echo "usage: $0 TARGET|all SECONDS" >&2; exit 2; }
which=$1
seconds=$2
if [ "$which" = all ]; then
  chosen=("${targets[@]}")
else
  [[ " ${targets[*]} " == *" $which "* ]] || { echo "unknown target $which (${targets[*]})" >&2; exit 2; }
  chosen=("$which")
fi

cmake -S "$root" -B "$build" -DLEXIWHEEL_FUZZ=ON -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j "${FUZZ_JOBS:-6}" --target "${chosen[@]/%/_fuzzer}" >/dev/null

# The settings and import targets write a file per input: keep that off the disk when we can.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run() {
  local target=$1
  local dict=()
  [ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
  mkdir -p "$build/corpus/$target" "$build/artifacts" "$build/logs"
  "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${dict[@]}" \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    "$build/corpus/$target" "$root/fuzz/corpus/$target" >"$build/logs/$target.log" 2>&1
}

pids=()
for target in "${chosen[@]}"; do
  run "$target" &
  pids+=($!)
done
failed=0
for i in "${!chosen[@]}"; do
  target=${chosen[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz $target: ${seconds}s, $(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$') runs, no finding"
  else
    failed=1
    echo "fuzz $target: FAILED, see $build/logs/$target.log" >&2
    grep -E 'ERROR|SUMMARY|runtime error|deadly signal|Test unit written' "$build/logs/$target.log" | head -20 >&2 || true
  fi
done
exit $failed
