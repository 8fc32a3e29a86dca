#!/usr/bin/env bash
# Builds Lexiwheel, runs each fuzz target briefly, then every test (GUI tests under a virtual X
# display); ctest's summary is the last thing printed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${LEXIWHEEL_BUILD:-$root/build}"

bash "$root/scripts/build.sh"

# The fuzz targets, briefly, in their own clang build: any crash or sanitizer report fails.
bash "$root/scripts/fuzz.sh" all "${LEXIWHEEL_FUZZ_SECONDS:-25}"

cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
