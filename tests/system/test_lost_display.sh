#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The display goes away under the running game (the X server ends, as at a logout without
# a session manager), with and without a window manager: the digit typed last is in the
# autosave when the game has ended.
source "$(dirname "$0")/lib.sh"

for wm in 0 1; do
  WITH_WM=$wm start_x
  write_autosave "$(with_cell "$EMPTY_LINE" 8 8 '*1')"
  start_game
  main=$(wait_main_window)
  press "$main" Right $((wm + 4))
  expected=$(with_cell "$(with_cell "$EMPTY_LINE" 8 8 '*1')" 1 0 $((wm + 4)))
  wait_board "$main" "$(looks_of_line "$expected")" "the digit typed before the display went"
  stop_x
  poll _running_not "$GAME_PID" || true
  still_running && fail "the game outlived its display (window manager: $wm)"
  status=0
  wait "$GAME_PID" || status=$?
  # Qt ends the program itself when its display is gone; a signal would mean a crash.
  [ "$status" -lt 128 ] || fail "the game died of signal $((status - 128)) (window manager: $wm)"
  [ "$(board_line)" = "$expected" ] ||
    fail "autosave after the display went (window manager: $wm): $(board_line), expected $expected"
  CUR_COL=0
  CUR_ROW=0
done
echo "lost display: ok"
