#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# A new player's first game: the game's folder as the build leaves it, with the puzzles
# beside the program and no autosave yet. File, Load opens there, so a puzzle's name alone
# loads it; the header names the puzzle, a typed digit joins the givens, and Quit keeps it.
source "$(dirname "$0")/lib.sh"

build_dir=$(dirname "$VELKARO")
shopt -s nullglob
shipped=("$build_dir"/*.sud)
shopt -u nullglob
count=0
for puzzle in "${shipped[@]}"; do
  [ "$(basename "$puzzle")" = autosave.sud ] && continue
  cp "$puzzle" "$GAME_DIR/"
  count=$((count + 1))
done
[ "$count" -ge 100 ] || fail "the build put $count puzzles beside the game, not 100 or more"

# 3 Normal 07 holds a given 9 in the top row's fourth cell and leaves its first cell empty.
puzzle_line=$(sed -n 2p "$GAME_DIR/3 Normal 07.sud" | tr -d '\r')
[ "$(cell_codes "$puzzle_line" | head -1)" = 0 ] || fail "3 Normal 07 no longer starts with an empty cell"

for wm in 0 1; do
  label=$([ "$wm" = 1 ] && echo "with openbox" || echo "without a window manager")
  rm -f "$GAME_DIR/autosave.sud"
  CUR_COL=0
  CUR_ROW=0
  WITH_WM=$wm start_x
  start_game
  press "$(wait_welcome_box)" Return
  main=$(wait_main_window)
  load_by_menu "$main" "3 Normal 07" "$puzzle_line" "$label"

  press "$main" 6
  position=$(with_cell "$puzzle_line" 0 0 6)
  wait_board "$main" "$(looks_of_line "$position")" "a 6 typed into 3 Normal 07 ($label)"
  quit_by_menu "$main"
  [ "$(board_line)" = "$position" ] || fail "autosave after the first game ($label): $(board_line)"
  cmp -s "$build_dir/3 Normal 07.sud" "$GAME_DIR/3 Normal 07.sud" || fail "the game changed 3 Normal 07.sud"
  stop_x
done
echo "puzzles: ok"
