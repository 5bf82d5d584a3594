# SPDX-FileCopyrightText: 2027 The Velkaro developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the tests that play the Windows release under Wine, after tests/system/lib.sh:
# what the game shows there, its first start, and the autosave's lines without their CR LF.

# A message box of the game's that shows this text. Under Wine a box's window is there a
# moment before its text is drawn.
wait_windows_box() {
  local box
  box=$(wait_box)
  poll -t 20 box_says "$box" "$1" || fail "expected a box saying '$1', it says: $(box_text "$box")"
  echo "$box"
}

# The first start of a game that was just started: the welcome box answered, an empty board,
# then a 5 typed into the top-left cell. Sets main to the game's window and typed to the
# board's line with the 5. Read off the screen, the welcome text's first line comes out
# garbled in Wine's small message box face; its second line is read right.
play_first_start() {
  local box
  box=$(wait_windows_box "Japanese number wrestling for modern people")
  press "$box" Return
  main=$(wait_main_window)
  wait_board "$main" "$(looks_of_line "$EMPTY_LINE")" "an empty board at the first start"
  press "$main" 5
  typed=$(with_cell "$EMPTY_LINE" 0 0 5)
  wait_board "$main" "$(looks_of_line "$typed")" "the 5 typed into the first cell"
}

first_line() {
  sed -n 1p "$1" | tr -d '\r'
}

second_line() {
  sed -n 2p "$1" | tr -d '\r'
}
