#!/usr/bin/env bash
# Writes a first settings file: "Application Path" pointing at a data folder, and the starting
# values the Options sheet accepts as they stand (a value left out would read as 0).
#   write-settings.sh <data folder> <settings file>
set -euo pipefail
data=$1
settings=$2

root='HKEY_LOCAL_MACHINE\Software\Tarsk Software\Kestrone'
quote() { printf '"%s"' "$(printf '%s' "$1" | sed -e 's/\\/\\\\/g' -e 's/"/\\"/g')"; }
dword() { printf '"%s"=dword:%08x\n' "$1" "$2"; }
key() { printf '\n[%s\\%s]\n' "$root" "$1"; }

# The question sources in the order the question source filter lists them.
sources() {
  for paper in 2 3 4 5 6 7 8; do for section in 1 2 3; do echo "NO$paper-$section"; done; done
  for section in 1 2 3 4 5 6; do echo "NO9-$section"; done
  printf '%s\n' D9004 D9010 D9102 D9104 D9110 D9202 D9204 D9210 D9302 D9304 D9310 D9402 D9404 \
    D9410 D9504 D9510 D9604 D9610 D9704 D9711 D9804 D9811 D9904 PP2
}

mkdir -p -- "$(dirname -- "$settings")"
partial="$settings.partial"
{
  printf 'Windows Registry Editor Version 5.00\n\n[%s]\n' "$root"
  printf '"Application Path"=%s\n' "$(quote "$data")"
  key 'Options\Time Interval'
  dword Learn 10
  key 'Options\Pronounce'
  dword 'Repeat Times' 1
  dword 'Repeat Interval' 500
  key 'Options\Ebbinghaus'
  review=0
  for days in 1 3 6 10 15 25; do dword "$review" "$days"; review=$((review + 1)); done
  key 'Output Filter\Paper-based Test Questions'
  sources | while read -r source; do dword "$source" 1; done
} > "$partial"
mv -- "$partial" "$settings"
