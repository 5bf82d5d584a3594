#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The start-up benchmark under Wine: the release's velkaro.exe, started from a copy of the
# release folder that holds a typical autosave, against a minimal Qt program built against
# the same Qt for Windows (the text floor, beside the game, with the game's libraries) and a
# plain Win32 window (the physical floor), alternating, under one private Xvfb without a
# window manager and one Wine prefix whose server stays up between the runs.
#   bench/wine.sh RELEASE_FOLDER FLOORS_FOLDER MAPWAIT RUNS OUT
# Writes one line per run to OUT: "program=velkaro|qtfloor|win32floor run=... map_us=...
# paint_us=... ...". A warm-up run of each comes first and is not written.
set -euo pipefail

release=$(readlink -f "$1")
floors=$(readlink -f "$2")
mapwait=$(readlink -f "$3")
runs=$4
out=$(realpath -m "$5")

work=$(mktemp -d /tmp/velkaro-bench-wine-XXXXXX)
here=$(dirname "$0")
source "$here/display.sh"
source "$here/../tests/windows/wine.sh"
cleanup() {
  stop_wine
  stop_display
  rm -rf "$work"
}
trap cleanup EXIT
new_wine_prefix "$work/prefix"
start_display
wineserver -p
wine=$(command -v wine)

game=$work/game
cp -r "$release" "$game"
cp "$floors/velkaro-text-floor.exe" "$floors/velkaro-win32-floor.exe" "$game/"
make_game_folder "$game"
declare -A programs=([velkaro]=velkaro.exe [qtfloor]=velkaro-text-floor.exe
  [win32floor]=velkaro-win32-floor.exe)
order=(velkaro qtfloor win32floor)

one() {
  (cd "$game" && "$mapwait" --idle 300 --timeout 60000 -- "$wine" "${programs[$1]}")
}

warm_up
run_rounds "$runs" "$out"
