#!/usr/bin/env bash
# Installs what is missing, then configures and builds Lexiwheel into $LEXIWHEEL_BUILD (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${LEXIWHEEL_BUILD:-$root/build}"

bash "$root/scripts/install-deps.sh"
# A new build folder uses Ninja, which starts a library's sources before the libraries below it
# are archived; a folder already configured keeps its generator.
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" "$@"
