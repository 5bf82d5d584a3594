#!/usr/bin/env bash
# The start-up benchmark: the game, started from a fresh folder that holds a typical
# autosave, against the floor (an empty frameless Qt window of the same size), alternating,
# under one private Xvfb without a window manager.
#   bench/startup.sh VELKARO FLOOR MAPWAIT RUNS OUT [MAPS]
# Writes one line per run to OUT: "program=... run=... map_us=... hwm_kib=... rss_kib=...
# cpu_us=...". A warm-up run of each comes first and is not written. With MAPS, the memory
# maps of both after the idle second are written to MAPS.velkaro and MAPS.floor.
set -euo pipefail

velkaro=$(readlink -f "$1")
floor=$(readlink -f "$2")
mapwait=$(readlink -f "$3")
runs=$4
out=$(realpath -m "$5")
maps=${6:+$(realpath -m "$6")}

work=$(mktemp -d /tmp/velkaro-bench-XXXXXX)
xvfb_pid=
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '\n' <"$work/display")"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
unset WAYLAND_DISPLAY
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# The game as a player has it: the program in its own folder with the autosave of an earlier
# game beside it.
game=$work/game
mkdir -p "$game"
cp "$velkaro" "$game/velkaro"
printf 'Velkaro Savegame - (%s)\r\n%s\r\n' "$game/autosave.sud" \
  '*53*007*00*6001*9*5000*9*800*0060*800*0600*0*3*400*80*3*00*1*700*0*20*006*06000*0*2*80000*4*1*9*00*50000*80*0*7*9' \
  >"$game/autosave.sud"

one() {
  local name=$1 program=$2
  shift 2
  (cd "$game" && "$mapwait" "$@" -- "$program")
}

one velkaro "$game/velkaro" >/dev/null
one floor "$floor" >/dev/null
: >"$out"
for run in $(seq "$runs"); do
  echo "program=velkaro run=$run $(one velkaro "$game/velkaro")" >>"$out"
  echo "program=floor run=$run $(one floor "$floor")" >>"$out"
done
if [ -n "$maps" ]; then
  one velkaro "$game/velkaro" --maps "$maps.velkaro" >/dev/null
  one floor "$floor" --maps "$maps.floor" >/dev/null
fi
