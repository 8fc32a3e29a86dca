#!/usr/bin/env bash
# Installs what is missing, then configures and builds Lexiwheel into $LEXIWHEEL_BUILD (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${LEXIWHEEL_BUILD:-$root/build}"

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" "$@"
