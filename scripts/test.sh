#!/usr/bin/env bash
# Builds Lexiwheel and runs every test (GUI tests under a virtual X display).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${LEXIWHEEL_BUILD:-$root/build}"

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
