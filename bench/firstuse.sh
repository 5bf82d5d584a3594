#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The first commands after start-up: the first key, popup menu, About box and Load and Save
# dialogs of the game, and a bare file dialog shown in the text floor, each in a fresh process
# with a fresh home, alternating, under one private Xvfb without a window manager.
#   bench/firstuse.sh FIRST_USE_BENCH RUNS OUT
# Writes one line per figure and run to OUT: "what=... run=... us=...". A warm-up run of each comes
# first and is not written.
set -euo pipefail

bench=$(readlink -f "$1")
runs=$2
out=$(realpath -m "$3")

source "$(dirname "$0")/display.sh"
begin_with_display

game=$work/game
make_game_folder "$game"
order=(load floor-dialog save key menu about)

one() {
  fresh_home "$1"
  (cd "$game" && "$bench" "$1")
}

warm_up
: >"$out"
for run in $(seq "$runs"); do
  for what in "${order[@]}"; do
    one "$what" | sed "s/^\(what=[^ ]*\) /\1 run=$run /" >>"$out"
  done
done
