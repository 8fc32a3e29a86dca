#!/usr/bin/env bash
# Cold start and memory, the program beside the plainest wxWebView program, in alternating runs:
#   bench/coldstart/run.sh [runs]      (default 10 runs of each; needs a build with the benchmarks)
# Time: from the process start to the page's word element holding text, with "Direct To LEARN
# Mode" set. Memory: the whole process tree (the web processes included) after start and 500
# words. Without a DISPLAY it starts its own Xvfb and window manager.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${LEXIWHEEL_BUILD:-$root/build}"
runs=${1:-10}
probe="$build/bench/coldstart_program_probe"
minimal="$build/bench/coldstart_minimal_webview"
[ -x "$probe" ] && [ -x "$minimal" ] && [ -f "$build/data/Lexiwheel/Kestrone.MDB" ] ||
  { echo "build the benchmarks and sample_data first (scripts/build.sh)"; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  display=90
  while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1280x800x24 >/dev/null 2>&1 & pids+=($!)
  sleep 1
  DISPLAY=":$display" openbox >/dev/null 2>&1 & pids+=($!)
  sleep 1
  export DISPLAY=":$display"
fi

# A fresh copy of the sample data and a settings root that goes straight to learn mode.
fresh() {
  rm -rf "$work/data" "$work/config"
  mkdir -p "$work/data"
  # The sounds are only read: linked, not copied.
  for entry in "$build/data/Lexiwheel"/*; do
    if [ "$(basename "$entry")" = wav ]; then ln -s "$entry" "$work/data/wav"; else cp -r "$entry" "$work/data/"; fi
  done
  local settings="$work/config/Tarsk Software/Kestrone.reg"
  bash "$root/scripts/write-settings.sh" "$work/data" "$settings"
  printf '\n[%s\\Current]\n"Current Book"="All"\n' 'HKEY_LOCAL_MACHINE\Software\Tarsk Software\Kestrone' >> "$settings"
  printf '\n[%s\\Options\\Startup]\n"Direct To LEARN Mode"=dword:00000001\n"Ebbinghaus Reminder"=dword:00000000\n' \
    'HKEY_LOCAL_MACHINE\Software\Tarsk Software\Kestrone' >> "$settings"
}

# Starts a command, waits for its line "$1", and leaves its pid in $started and its output in $out.
start_until() {
  local want=$1; shift
  out="$work/out.$RANDOM"
  XDG_CONFIG_HOME="$work/config" "$@" > "$out" 2>/dev/null &
  started=$!
  for _ in $(seq 1 3000); do
    grep -q "^$want" "$out" 2>/dev/null && return 0
    kill -0 "$started" 2>/dev/null || { echo "$1 ended early"; return 1; }
    sleep 0.01
  done
  echo "no '$want' from $1"; return 1
}

stop() { kill "$started" 2>/dev/null || true; wait "$started" 2>/dev/null || true; }

# Milliseconds from the start to the word shown.
timed_run() {
  local begin
  begin=$(date +%s%N)
  start_until filled "$@" >&2 || exit 1
  local filled
  filled=$(awk '/^filled/ {print $2}' "$out")
  stop
  echo $(( (filled - begin) / 1000 )) | awk '{printf "%.1f\n", $1 / 1000}'
}

tree() {
  local pid=$1
  echo "$pid"
  for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do tree "$child"; done
}

# Resident and proportional set sizes of the process tree, in MB.
memory() {
  local rss=0 pss=0
  for pid in $(tree "$1"); do
    rss=$((rss + $(awk '/^Rss:/ {print $2}' /proc/"$pid"/smaps_rollup 2>/dev/null || echo 0)))
    pss=$((pss + $(awk '/^Pss:/ {print $2}' /proc/"$pid"/smaps_rollup 2>/dev/null || echo 0)))
  done
  echo "$((rss / 1024)) $((pss / 1024))"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# The minimal program shows the page the program writes for its first word.
fresh
start_until ready "$probe" --dump "$work/page.html"
stop
sed -i 's#<head>#<head><base href="about:blank">#' "$work/page.html"

program_times=() minimal_times=()
for i in $(seq 1 "$runs"); do
  fresh
  program_times+=("$(timed_run "$probe")")
  minimal_times+=("$(timed_run "$minimal" "$work/page.html")")
done
p=$(printf '%s\n' "${program_times[@]}" | median)
m=$(printf '%s\n' "${minimal_times[@]}" | median)
echo "cold start to the first word shown, ms ($runs runs each, alternating)"
echo "  program:         ${program_times[*]}"
echo "  minimal webview: ${minimal_times[*]}"
awk -v p="$p" -v m="$m" 'BEGIN {printf "  median: program %.1f, minimal %.1f, ratio %.2f\n", p, m, p / m}'

fresh
start_until ready "$probe" --words 500
sleep 1
read -r prss ppss < <(memory "$started")
stop
start_until ready "$minimal" "$work/page.html" --words 500
sleep 1
read -r mrss mpss < <(memory "$started")
stop
echo "memory of the process tree after start and 500 words, MB (RSS / PSS)"
echo "  program:         $prss / $ppss"
echo "  minimal webview: $mrss / $mpss"
awk -v p="$prss" -v m="$mrss" -v pp="$ppss" -v mp="$mpss" \
  'BEGIN {printf "  ratio: RSS %.2f, PSS %.2f\n", p / m, pp / mp}'
