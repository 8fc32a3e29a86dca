#!/usr/bin/env bash
# Builds Lexiwheel and runs every test (GUI tests under a virtual X display).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${LEXIWHEEL_BUILD:-$root/build}"

bash "$root/scripts/build.sh"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600

# The fuzz targets, briefly, in their own clang build: any crash or sanitizer report fails.
bash "$root/scripts/fuzz.sh" all "${LEXIWHEEL_FUZZ_SECONDS:-25}"
