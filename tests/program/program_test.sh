#!/usr/bin/env bash
# The program's own binary as a user meets it, under a window manager with real keys and clicks:
# a missing settings file is reported in a box; the main window opens on a copy of the sample
# data; Right and Left change the word, after a click in the page too; the options sheet opens;
# SIGTERM, SIGINT and SIGHUP close it as its close box does, modal sheet and all; a moved and
# sized window comes back where it was; keys typed in the search box are the box's.
# Usage: program_test.sh LEXIWHEEL SAMPLE_DATA_DIR   (on a display, e.g. under xvfb-run)
set -u
exe=$1
sample=$2
work=$(mktemp -d)
pid=
wm=
failures=0

cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { # check WHAT EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then echo "ok: $1"; else fail "$1: expected '$2', got '$3'"; fi
}

reg_dir="$work/config/Tarsk Software"
reg="$reg_dir/Kestrone.reg"
key='HKEY_LOCAL_MACHINE\Software\Tarsk Software\Kestrone'
mkdir -p "$work/data" "$reg_dir"
cp "$sample/Kestrone.MDB" "$sample/Kestrone.xslt" "$work/data/"
printf 'Windows Registry Editor Version 5.00\n\n[%s]\n"Application Path"="%s"\n\n[%s\\Current]\n"Current Book"="All"\n"Current Word In Browse Mode"="abate"\n\n[%s\\Options\\Startup]\n"Ebbinghaus Reminder"=dword:00000000\n"Direct To LEARN Mode"=dword:00000000\n' \
  "$key" "$work/data" "$key" "$key" > "$reg"

value() { sed -n "s/^\"$1\"=\"\\(.*\\)\"\r\?$/\\1/p" "$reg" | head -1; }

# The first visible window whose name matches, within 60 s (a loaded machine may take long to
# start WebKit). A search gives up with an X error when a window it looks at goes away meanwhile
# (the splash, the last run's windows), so it is asked again rather than with --sync.
find_window() {
  local found
  for _ in $(seq 300); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$found" ] && { echo "$found"; return; }
    sleep 0.2
  done
}

# Waits up to 15 s for the stored value NAME to satisfy the test [ "$value" OP EXPECTED ].
await_value() { # await_value NAME OP EXPECTED
  for _ in $(seq 150); do [ "$(value "$1")" "$2" "$3" ] && return 0; sleep 0.1; done
  return 1
}

start() {
  "$exe" >"$work/out.log" 2>&1 &
  pid=$!
  win=$(find_window '^Lexiwheel')
  [ -n "$win" ] || { fail "no main window"; cat "$work/out.log"; exit 1; }
  sleep 1.5
}

finish() { # finish EXPECTED_STATUS WHAT
  local status
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then fail "$2: still running"; kill -9 "$pid"; fi
  wait "$pid"; status=$?
  pid=
  check "$2 exits with $1" "$1" "$status"
}

keys() { xdotool windowactivate --sync "$win" >/dev/null 2>&1; xdotool key --delay 150 "$@"; sleep 1.5; }

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

# --- a missing settings file: the line on stderr, a box, a non-zero exit
XDG_CONFIG_HOME="$work/none" "$exe" >"$work/out.log" 2>&1 &
pid=$!
box=$(find_window '^Lexiwheel')
if [ -n "$box" ]; then
  echo "ok: the missing settings file is shown in a box"
  xdotool windowactivate --sync "$box" key Return
else
  fail "no box for the missing settings file"
fi
finish 1 "a start without settings"
grep -q 'cannot open the settings file' "$work/out.log" || fail "no stderr line for the missing settings file"

export XDG_CONFIG_HOME="$work/config"

# --- the main window, the word keys before and after a click in the page, the options sheet
start
check "the caption names the book" "Lexiwheel -- All" "$(xdotool getwindowname "$win")"
keys alt+s b
check "browse mode shows the remembered word" abate "$(value 'Current Word In Browse Mode')"
keys Right
await_value 'Current Word In Browse Mode' != abate
first=$(value 'Current Word In Browse Mode')
[ -n "$first" ] && [ "$first" != abate ] || fail "Right did not move on from abate (got '$first')"
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove --window "$win" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
sleep 0.5
keys Right
await_value 'Current Word In Browse Mode' != "$first"
second=$(value 'Current Word In Browse Mode')
[ -n "$second" ] && [ "$second" != "$first" ] || fail "Right after a click in the page did not move on (got '$second')"
keys Left
await_value 'Current Word In Browse Mode' = "$first"
check "Left after a click in the page goes back" "$first" "$(value 'Current Word In Browse Mode')"
keys Left
await_value 'Current Word In Browse Mode' = abate
check "Left again goes back to the first word" abate "$(value 'Current Word In Browse Mode')"
# Search Word puts the focus in the search box; there the arrows and Delete edit the text
keys alt+a s
xdotool type --delay 50 "o'clock"
keys Right Right ctrl+Left Delete
check "keys typed in the search box leave the word alone" abate "$(value 'Current Word In Browse Mode')"
check "Delete in the search box asks nothing" 1 "$(xdotool search --onlyvisible --name '^Lexiwheel' | wc -l)"
keys alt+a o
sheet=$(find_window '^Options')
[ -n "$sheet" ] && echo "ok: the options sheet opens" || fail "the options sheet did not open"

# --- a signal while the sheet is open ends the sheet and closes the window
kill -TERM "$pid"
finish 0 "SIGTERM with the options sheet open"
# --- a word shown just before a signal is kept (the settings are written on the way out)
start
keys alt+s b
xdotool key Right
sleep 0.3
kill -INT "$pid"
finish 0 "SIGINT"
check "the word shown at SIGINT is written" "$first" "$(value 'Current Word In Browse Mode')"
start
kill -HUP "$pid"
finish 0 "SIGHUP"

# --- placement: moved and sized, closed with Alt+F4, started again: where it was
start
xdotool windowmove --sync "$win" 137 91
xdotool windowsize --sync "$win" 640 400
sleep 2
eval "$(xdotool getwindowgeometry --shell "$win")"
before="$X,$Y ${WIDTH}x$HEIGHT"
keys alt+F4
finish 0 "closing with Alt+F4"
start
eval "$(xdotool getwindowgeometry --shell "$win")"
check "the window comes back where it was" "$before" "$X,$Y ${WIDTH}x$HEIGHT"
keys alt+F4
finish 0 "closing again"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all passed"
