#!/usr/bin/env bash
# Builds Lexiwheel with its sample data directory and starts it. The first run writes the
# settings file, pointing "Application Path" at the sample data; later runs keep it as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${LEXIWHEEL_BUILD:-$root/build}"

bash "$root/scripts/build.sh"
cmake --build "$build" --target sample_data

data="$build/data/Lexiwheel"
settings="${XDG_CONFIG_HOME:-$HOME/.config}/Tarsk Software/Kestrone.reg"
if [ ! -f "$settings" ]; then
  mkdir -p "$(dirname "$settings")"
  escaped=$(printf '%s' "$data" | sed -e 's/\\/\\\\/g' -e 's/"/\\"/g')
  printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone]\n"Application Path"="%s"\n' \
    "$escaped" > "$settings"
  echo "Wrote $settings"
fi
exec "$build/src/lexiwheel"
