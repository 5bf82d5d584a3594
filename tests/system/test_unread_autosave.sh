#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Another program (a backup, say) holds the autosave locked while the game starts: the game
# reports it and starts with an empty board. Quit, or SIGTERM, then leaves the saved game
# as it was; once the player has typed a digit, Quit saves the board as usual.
source "$(dirname "$0")/lib.sh"
start_x

# Holds an exclusive lock on the file for a while, as a backup program would.
lock_for() {
  (exec 9<"$1" && flock -x 9 && exec sleep "$2") &
  LOCK_PID=$!
  _pids+=("$LOCK_PID")
  wait_until "the lock on $1 was not taken" flock_held "$1"
}

flock_held() {
  ! flock -n -s "$1" true
}

line=$(with_cell "$(with_cell "$EMPTY_LINE" 0 0 '*5')" 4 4 9)
for ending in quit term type; do
  write_autosave "$line"
  cp "$GAME_DIR/autosave.sud" "$WORK/autosave-before"
  lock_for "$GAME_DIR/autosave.sud" 2
  start_game
  box=$(wait_error_box "I/O error 32.")
  wait "$LOCK_PID" || true
  press "$box" Return
  wait_until "the error report did not close" no_box
  main=$(wait_main_window)
  wait_board "$main" "$(looks_of_line "$EMPTY_LINE")" "after the locked autosave"
  case $ending in
    quit)
      quit_by_menu "$main"
      cmp -s "$GAME_DIR/autosave.sud" "$WORK/autosave-before" ||
        fail "Quit replaced the unread autosave: $(board_line)"
      ;;
    term)
      kill -TERM "$GAME_PID"
      wait_exit
      cmp -s "$GAME_DIR/autosave.sud" "$WORK/autosave-before" ||
        fail "SIGTERM replaced the unread autosave: $(board_line)"
      ;;
    type)
      press "$main" Right 6
      CUR_COL=0
      wait_board "$main" "$(looks_of_line "$(with_cell "$EMPTY_LINE" 1 0 6)")" "the 6 typed"
      quit_by_menu "$main"
      [ "$(board_line)" = "$(with_cell "$EMPTY_LINE" 1 0 6)" ] ||
        fail "the player's own game was not saved: $(board_line)"
      ;;
  esac
done
echo "unread autosave: ok"
