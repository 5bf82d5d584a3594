#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Told to end by a signal, the game writes the position as a close would, and ends: at the
# board, with the About box open, and while the welcome text is still up.
source "$(dirname "$0")/lib.sh"
start_x

# signal, what is open when it comes
cases=(
  "TERM board"
  "HUP board"
  "INT board"
  "TERM about"
  "TERM welcome"
)

for k in "${!cases[@]}"; do
  read -r signal open <<<"${cases[$k]}"
  if [ "$open" = welcome ]; then
    rm -f "$GAME_DIR/autosave.sud"
    start_game
    wait_welcome_box >/dev/null
    expected=$EMPTY_LINE
  else
    write_autosave "$(with_cell "$EMPTY_LINE" 8 8 '*1')"
    start_game
    main=$(wait_main_window)
    # A different position for each case, typed and not saved.
    press "$main" Right $((k + 2)) Down 9
    expected=$(with_cell "$(with_cell "$(with_cell "$EMPTY_LINE" 8 8 '*1')" 1 0 $((k + 2)))" 1 1 9)
    wait_board "$main" "$(looks_of_line "$expected")" "the digits typed before SIG$signal"
    if [ "$open" = about ]; then
      read -r x y < <(cell_point "$main" 4 4)
      open_menu "$x" "$y" >/dev/null
      choose a
      wait_window About >/dev/null
    fi
  fi
  kill -s "$signal" "$GAME_PID"
  wait_exit
  [ "$(board_line)" = "$expected" ] || fail "autosave after SIG$signal ($open): $(board_line), expected $expected"
done
echo "signals: ok"
