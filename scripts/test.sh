#!/usr/bin/env bash
# Builds Lexiwheel and runs every test (GUI tests under a virtual X display).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${LEXIWHEEL_BUILD:-$root/build}"

bash "$root/scripts/build.sh"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
