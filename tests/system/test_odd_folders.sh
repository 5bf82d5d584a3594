#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The game in a folder whose name is not valid UTF-8 (and, for comparison, one that is),
# started by its full path from another folder: it reads the autosave beside it, and Quit
# writes it there, the header naming the folder in its own bytes.
source "$(dirname "$0")/lib.sh"
start_x
mkdir -p "$WORK/elsewhere"

for name in 'caf\xe9' '\xff' 'caf\xc3\xa9'; do
  GAME_DIR=$WORK/$(printf "%b" "$name")
  mkdir -p "$GAME_DIR"
  cp "$VELKARO" "$GAME_DIR/velkaro"
  line=$(with_cell "$(with_cell "$EMPTY_LINE" 0 0 '*5')" 8 8 7)
  write_autosave "$line"
  (cd "$WORK/elsewhere" && exec "$GAME_DIR/velkaro") >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  _pids+=("$GAME_PID")
  main=$(wait_main_window)
  no_box || fail "a box came up in the folder '$name': $(box_text "$(wait_box)")"
  wait_board "$main" "$(looks_of_line "$line")" "the autosave of the folder '$name'"
  [ "$(header_text "$main")" = "Velkaro (autosave)" ] ||
    fail "header in the folder '$name': $(header_text "$main")"
  press "$main" Right 3
  quit_by_menu "$main"
  CUR_COL=0
  expected=$(with_cell "$line" 1 0 3)
  [ "$(board_line)" = "$expected" ] || fail "autosave in the folder '$name': $(board_line), expected $expected"
  saved_autosave "$GAME_DIR" "$expected" | cmp -s - "$GAME_DIR/autosave.sud" ||
    fail "the header does not name the folder '$name': $(head -1 "$GAME_DIR/autosave.sud" | od -c | head -3)"
  [ ! -e "$WORK/elsewhere/autosave.sud" ] || fail "an autosave went into the working folder"
done
echo "odd folders: ok"
