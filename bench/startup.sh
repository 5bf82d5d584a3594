#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The start-up benchmark: the game, started from a fresh folder that holds a typical
# autosave, against two floors (the text floor, a frameless Qt window of the same size with
# one label of text, and the empty floor, the same window without the label), alternating,
# under one private Xvfb without a window manager.
#   bench/startup.sh VELKARO TEXT_FLOOR FLOOR MAPWAIT RUNS OUT [MAPS]
# Writes one line per run to OUT: "program=velkaro|textfloor|floor run=... map_us=...
# hwm_kib=... rss_kib=... cpu_us=...". A warm-up run of each comes first and is not written.
# With MAPS, the memory maps of each after the idle second are written to MAPS.velkaro,
# MAPS.textfloor and MAPS.floor, and their smaps to the same names with .smaps added.
set -euo pipefail

velkaro=$(readlink -f "$1")
textfloor=$(readlink -f "$2")
floor=$(readlink -f "$3")
mapwait=$(readlink -f "$4")
runs=$5
out=$(realpath -m "$6")
maps=${7:+$(realpath -m "$7")}

source "$(dirname "$0")/display.sh"
begin_with_display

game=$work/game
make_game_folder "$game" "$velkaro"
declare -A programs=([velkaro]=$game/velkaro [textfloor]=$textfloor [floor]=$floor)
order=(velkaro textfloor floor)

one() {
  local name=$1
  shift
  (cd "$game" && "$mapwait" "$@" -- "${programs[$name]}")
}

warm_up
run_rounds "$runs" "$out"
if [ -n "$maps" ]; then
  for name in "${order[@]}"; do
    one "$name" --maps "$maps.$name" --smaps "$maps.$name.smaps" >/dev/null
  done
fi
