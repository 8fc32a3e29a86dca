#!/usr/bin/env bash
# Builds Lexiwheel with its sample data directory and starts it. Only the program and its data
# are built (the tests are scripts/test.sh's); data already made is kept. The first run writes
# the settings file, pointing "Application Path" at the sample data; later runs keep it as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${LEXIWHEEL_BUILD:-$root/build}"

bash "$root/scripts/build.sh" --target lexiwheel sample_data

data="$build/data/Lexiwheel"
settings="${XDG_CONFIG_HOME:-$HOME/.config}/Tarsk Software/Kestrone.reg"
if [ ! -f "$settings" ]; then
  bash "$root/scripts/write-settings.sh" "$data" "$settings"
  echo "Wrote $settings"
fi
exec "$build/src/lexiwheel"
